// The exception dialog, the About box, the error boxes and where the main
// window opens.
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

#include "common/platform/system_error.h"
#include "gui/dialogs/about_dlg.h"
#include "gui/dialogs/fault_dialog.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/program_version.h"
#include "gui/window/window_placement.h"
#include "tests/gui/tarvok_version.h"
#include "tests/qt/modal_guard.h"

namespace {

// The line expected wherever the program names itself. Tests that look for it keep a
// ProgramVersionScope with TarvokVersion() alive while the text is made.
constexpr char kBanner[] = "tarvok 2.0.0";

// Looks up a child by type and exact object name. Numbered controls carry their id in decimal as
// that name, hence QString::number at the calls. A missing child is reported by name and returned
// as null.
template <typename T>
T* Child(QWidget& parent, const QString& name) {
  T* child = parent.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name.toStdString();
  return child;
}

TEST(ExceptionDialog, ShowsTheHeadlineAndTheReportUnderTheBanner) {
  const ProgramVersionScope published(TarvokVersion());
  const CSEHDialog dialog("Access Violation at 0x1, thread attempts to write at 0x0",
                          "Exception code: C0000005\n\nRegisters:\n", nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Exception caught");
  // Child takes a non-const widget; the dialog's children are only read through this reference.
  auto& widget = const_cast<CSEHDialog&>(dialog);
  EXPECT_EQ(Child<QLabel>(widget, QString::number(kHeadlineLabel))->text(),
            "Access Violation at 0x1, thread attempts to write at 0x0");
  EXPECT_EQ(Child<QLabel>(widget, "backtraceLabel")->text(), "Calling stack backtrace:");
  QPlainTextEdit* report = Child<QPlainTextEdit>(widget, QString::number(kReportEdit));
  EXPECT_TRUE(report->isReadOnly());
  // The report as passed in follows the banner after one blank line.
  EXPECT_EQ(report->toPlainText().toStdString(),
            std::string(kBanner) + "\n\nException code: C0000005\n\nRegisters:\n");
}

TEST(ExceptionDialog, GrowsWithTheWindowAndNeverGetsSmallerThanItOpened) {
  CSEHDialog dialog("headline", "report", nullptr);
  dialog.show();
  // Measured after show(), once the dialog has its real size; the rectangles taken below are the
  // base for every comparison.
  const QSize opened = dialog.size();
  QWidget* headline = Child<QWidget>(dialog, QString::number(kHeadlineLabel));
  QWidget* report = Child<QWidget>(dialog, QString::number(kReportEdit));
  QWidget* ok = Child<QWidget>(dialog, QString::number(kOkButton));
  QWidget* label = Child<QWidget>(dialog, "backtraceLabel");
  const QRect headline_before = headline->geometry(), report_before = report->geometry();
  const QRect ok_before = ok->geometry(), label_before = label->geometry();

  dialog.resize(opened + QSize(200, 150));
  // Moves only the right edge: the headline gets the extra width but none of the height, while the
  // report takes both.
  EXPECT_EQ(headline->geometry(), headline_before.adjusted(0, 0, 200, 0));
  EXPECT_EQ(report->geometry(), report_before.adjusted(0, 0, 200, 150));
  EXPECT_EQ(ok->geometry().size(), ok_before.size());
  EXPECT_EQ(ok->geometry().top(), ok_before.top() + 150);
  // Centres are whole pixels, so an odd width can put the button one pixel off the exact middle.
  EXPECT_LE(std::abs(ok->geometry().center().x() - dialog.width() / 2), 1);
  EXPECT_EQ(label->geometry(), label_before);

  // A resize below the opening size is held at that size, so the layout returns to where it began.
  dialog.resize(opened - QSize(100, 100));
  EXPECT_EQ(dialog.size(), opened);
  EXPECT_EQ(report->geometry(), report_before);
}

TEST(AboutBox, ShowsIconBannerAndLegalNotice) {
  const ProgramVersionScope published(TarvokVersion());
  CAboutDlg dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), "About tarvok");
  EXPECT_EQ(Child<QLabel>(dialog, QString::number(kBannerLabel))->text(), kBanner);
  EXPECT_EQ(Child<QLabel>(dialog, QString::number(kNoticeLabel))->text(),
            "Copyright (C) 2026 The tarvok authors");
  EXPECT_FALSE(Child<QLabel>(dialog, "programIcon")->pixmap().isNull());
}

// Both dialogs stay open on Escape and end with result 1 on OK and on the
// caption's close button.
TEST(OkOnlyDialogs, EscapeDoesNothingWhileOkAndCloseEndThemWithOne) {
  // Makes an answer for the guard that presses Escape, checks that the dialog is still there and
  // then ends it in the given way. The ending is captured by value because the answer runs later,
  // inside exec().
  const auto press_escape_then = [](std::function<void(QWidget&)> end) {
    return [end](QWidget& modal) {
      // The key goes to the focused widget, as a real key press would, or to the dialog itself
      // when nothing has the focus.
      QWidget* focus =
          QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &modal;
      QTest::keyClick(focus, Qt::Key_Escape);
      EXPECT_TRUE(modal.isVisible()) << modal.objectName().toStdString();
      end(modal);
    };
  };
  const auto click_ok = [](QWidget& modal) {
    Child<QPushButton>(modal, QString::number(kOkButton))->click();
  };
  // Qt's own dialogs treat close() as a rejection with result 0, so the 1 expected below has to
  // come from these dialogs.
  const auto close = [](QWidget& modal) { modal.close(); };
  // Each lambda has a type of its own; wrapping both in std::function gives the list one element
  // type.
  for (const auto& end :
       {std::function<void(QWidget&)>(click_ok), std::function<void(QWidget&)>(close)}) {
    ModalGuard guard;
    // Both answers are queued beforehand because exec() blocks until its dialog ends. The first
    // serves the exception dialog, the second the About box.
    guard.Expect(press_escape_then(end)).Expect(press_escape_then(end));
    CSEHDialog exception_dialog("headline", "report", nullptr);
    EXPECT_EQ(exception_dialog.exec(), 1);
    CAboutDlg about(nullptr);
    EXPECT_EQ(about.exec(), 1);
  }
}

TEST(ErrorBoxes, ShowTheTextUnderTheCaptionWithTheErrorIcon) {
  const ProgramVersionScope published(TarvokVersion());
  QWidget owner;
  owner.setObjectName("owner");
  ModalGuard guard;
  guard.Expect([](QWidget& modal) {
    // Plain text keeps Qt from detecting markup, so the tags of the message are shown as typed.
    EXPECT_EQ(qobject_cast<QMessageBox*>(&modal)->textFormat(), Qt::PlainText);
  });
  guard.Expect();
  show_error_box("<b>not bold</b>", "Some Caption", &owner);
  show_win32_error_box(SystemError(EIO), "Win32 Exception", nullptr);

  // Stops the test here if a box is missing, since the checks below index both entries.
  ASSERT_EQ(guard.seen().size(), 2u);
  EXPECT_EQ(guard.seen()[0].title, "Some Caption");
  EXPECT_EQ(guard.seen()[0].text, "<b>not bold</b>");
  EXPECT_EQ(guard.seen()[0].icon, QMessageBox::Critical);
  EXPECT_EQ(guard.seen()[0].owner, "owner");
  EXPECT_EQ(guard.seen()[1].title, "Win32 Exception");
  // EIO is 5 on Linux. The number appears as eight hexadecimal digits and in decimal, followed by
  // the system's own text for it.
  EXPECT_EQ(
      guard.seen()[1].text.toStdString(),
      std::string(kBanner) + "\n\n\nOS Error: dwError = 0x00000005 (5)\n" + std::strerror(EIO));
  EXPECT_FALSE(guard.seen()[1].has_owner);
}

TEST(ErrorBoxes, ANegativeErrorNumberShowsAllItsBits) {
  const ProgramVersionScope published(TarvokVersion());
  // The text is built without opening a box, so no guard is needed. As 32 bits, -2 is 0xFFFFFFFE.
  const std::string text = SystemErrorBoxText(SystemError(-2));
  EXPECT_NE(text.find("OS Error: dwError = 0xFFFFFFFE (-2)\n"), std::string::npos) << text;
}

TEST(WindowPlacement, OpensWhereItWasWithinItsScreenOrCentredWhenThatIsNowhere) {
  const QRect primary(0, 0, 1280, 1000);
  const QList<QRect> screens{primary, QRect(1280, 0, 1024, 768)};
  // Serves both as the size when nothing is stored and as the smallest size a stored one may have.
  const QSize initial(600, 450);
  struct Case {
    QRect stored;
    QRect expected;
  };
  // Centring 600 by 450 on the primary screen gives 340 and 275. A stored size survives the loss
  // of its screen: 700 by 500 is centred at 290 and 250. A window reaching past the edge is moved
  // before it is cut: from 1000 with a width of 700 it goes back to 580, where it ends at 1280.
  const Case kCases[] = {
      {QRect(0, 0, 0, 0), QRect(340, 275, 600, 450)},              // nothing kept: centred
      {QRect(100, 50, 700, 500), QRect(100, 50, 700, 500)},        // on the first screen
      {QRect(1500, 100, 700, 500), QRect(1500, 100, 700, 500)},    // on the second screen
      {QRect(-650, 10, 700, 500), QRect(0, 10, 700, 500)},         // moved onto its screen
      {QRect(1000, 600, 700, 500), QRect(580, 500, 700, 500)},     // to end within it
      {QRect(0, 0, 0x100000, 0x100000), QRect(0, 0, 1280, 1000)},  // never past the screen
      {QRect(1500, 100, 2000, 300), QRect(1280, 100, 1024, 450)},  // nor smaller than it can be
      {QRect(3000, 100, 700, 500), QRect(290, 250, 700, 500)},     // screen gone: centred
      {QRect(-5000, -5000, 2000, 2000), QRect(0, 0, 1280, 1000)},  // cut to the screen
      {QRect(100, 0, 0, 0), QRect(340, 275, 600, 450)},            // an empty rectangle
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(InitialWindowRect(c.stored, initial, screens, primary), c.expected)
        << c.stored.x() << "," << c.stored.y() << " " << c.stored.width() << "x"
        << c.stored.height();
  }
}

// A template larger than the screen, as at twice the scale on 1600x1200.
TEST(WindowPlacement, FitsAScreenSmallerThanTheWindow) {
  const QRect primary(0, 0, 800, 570);
  const QSize initial(730, 700);
  // The screen's limit wins over the smallest size: the height of 700 is cut to 570. A width of
  // 730 still fits and is centred at 35, while the stored 900 by 800 is cut to the whole screen
  // and starts at its corner.
  for (const QRect& stored : {QRect(0, 0, 0, 0), QRect(50, 40, 900, 800)}) {
    EXPECT_EQ(InitialWindowRect(stored, initial, {primary}, primary),
              stored.isNull() ? QRect(35, 0, 730, 570) : QRect(0, 0, 800, 570));
  }
}

}  // namespace
