// The whole program run in-process through its entry function: command
// lines, the main window's ways out, and failures inside the event loop.
#include "gui/window/tarvok_main.h"
#include "gui/rules/control_ids.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/fault/test_exception.h"
#include "common/filter/bloom_error.h"
#include "common/platform/system_clock.h"
#include "common/platform/system_error.h"
#include "common/support/internal_error.h"
#include "engine/random_source.h"
#include "gui/settings/dialog_widgets.h"
#include "gui/window/main_window.h"
#include "tests/gui/config_home.h"
#include "tests/gui/run_clocks.h"
#include "tests/qt/modal_guard.h"

namespace {

constexpr char kBanner[] = "tarvok 2.0.0";

// Whether all of `text` matches the regular expression `pattern`.
bool Matches(const std::string& text, const std::string& pattern) {
  const QRegularExpression expression(
      QRegularExpression::anchoredPattern(QString::fromStdString(pattern)));
  return expression.match(QString::fromStdString(text)).hasMatch();
}

// Whether a part of `text` matches `pattern`.
bool Contains(const std::string& text, const std::string& pattern) {
  return QRegularExpression(QString::fromStdString(pattern))
      .match(QString::fromStdString(text))
      .hasMatch();
}

int RunTarvok(std::vector<std::string> args) {
  args.insert(args.begin(), "tarvok");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return TarvokMain(static_cast<int>(args.size()), argv.data());
}

CTarvokDlg* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QString::number(kMainWindowId))
      return dynamic_cast<CTarvokDlg*>(widget);
  }
  return nullptr;
}

void CloseMainWindow() {
  CTarvokDlg* window = MainWindow();
  ASSERT_NE(window, nullptr);
  window->close();
}

// A random source whose every draw fails, as a broken system source would.
class FailingRandomSource final : public RandomSource {
 public:
  std::uint32_t Range(std::uint32_t, std::uint32_t) override { throw SystemError(EIO); }
};

// Generate with a random source that fails on the run's worker.
void StartAFailingRun() {
  static FailingRandomSource failing;
  MainWindow()->SetRunSources(SystemFileTimeClock(), failing);
  MainWindow()->findChild<QPushButton*>(QString::number(kGenerateButton))->click();
}

const std::string kStoredSettings = PrefsStore(
    "\"NumOfPass\"=dword:00000003\n\"PosX\"=dword:00000020\n\"PosY\"=dword:00000000\n"
    "\"SizeX\"=dword:000002e4\n\"SizeY\"=dword:000002bc\n");

// Every way out of the main window saves the settings as the window shows
// them (a maximum typed as 500 takes the fallback 10), with the window's
// rectangle, and exits with 0.
TEST(TarvokMain, ClosingTheMainWindowSavesTheSettings) {
  const std::vector<std::pair<const char*, std::function<void()>>> kWaysOut = {
      {"close button", CloseMainWindow},
      {"Exit",
       [] { MainWindow()->findChild<QPushButton*>(QString::number(kExitButton))->click(); }},
      {"File, Exit", [] { MainWindow()->CommandAction(kExitCommand)->trigger(); }},
      {"Alt+X",
       [] {
         MainWindow()->activateWindow();
         QTest::keyClick(MainWindow(), Qt::Key_X, Qt::AltModifier);
       }},
      {"Ctrl+Q in a field",
       [] {
         MainWindow()->activateWindow();
         auto* edit = MainWindow()->findChild<QLineEdit*>(QString::number(kExcludeEdit));
         edit->setFocus();
         QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier);
       }},
      {"SIGTERM", [] { std::raise(SIGTERM); }},
      {"SIGINT", [] { std::raise(SIGINT); }},
  };
  for (const auto& [name, way_out] : kWaysOut) {
    SCOPED_TRACE(name);
    const ConfigHome home;
    home.WriteStore(kStoredSettings);
    ModalGuard guard;
    QRect opened;
    guard
        .ThenRun([&] {
          opened = MainWindow()->frameGeometry();
          MainWindow()->move(opened.topLeft() + QPoint(5, 7));
          MainWindow()
              ->findChild<NumberField*>(QString::number(kCountEdit))
              ->Field()
              ->setText("12");
          MainWindow()
              ->findChild<NumberField*>(QString::number(kMaxLengthEdit))
              ->Field()
              ->setText("500");
        })
        .ThenRun(way_out);
    EXPECT_EQ(RunTarvok({}), 0);
    // The outer size is the stored one. Where the frame goes is the window
    // system's business: the offscreen one puts the inside at the position.
    EXPECT_EQ(opened.size(), QSize(740, 700));
    EXPECT_LE((opened.topLeft() - QPoint(0x20, 0)).manhattanLength(), 4)
        << opened.x() << "," << opened.y();
    const std::string saved = home.ReadStore().value_or("");
    for (const char* value : {"\"NumOfPass\"=dword:0000000c\n", "\"MaxPassLen\"=dword:0000000a\n"})
      EXPECT_NE(saved.find(value), std::string::npos) << saved;
    char placement[200];
    std::snprintf(placement, sizeof placement,
                  "\"PosX\"=dword:%08x\n\"PosY\"=dword:%08x\n\"SizeX\"=dword:000002e4\n"
                  "\"SizeY\"=dword:000002bc\n",
                  opened.x() + 5, opened.y() + 7);
    EXPECT_NE(saved.find(placement), std::string::npos) << saved;
    EXPECT_EQ(MainWindow(), nullptr) << "the window is gone after the run";
  }
}

// Closing the window during a run cancels the run; the window stays, with
// every row made so far, until the worker has stopped, and the program then
// ends as after any close: the settings saved, exit code 0.
TEST(TarvokMain, ClosingDuringARunEndsItFirst) {
  const ConfigHome home;
  GatedClock clock(53);  // the worker waits after 52 records, 51 of them handed over
  ModalGuard guard;
  guard.ThenRun([&] {
    const auto open_gate = qScopeGuard([&] { clock.Open(); });
    CTarvokDlg* window = MainWindow();
    window->SetRunSources(clock, ProcessRandomSource());
    window->findChild<NumberField*>(QString::number(kCountEdit))->Field()->setText("65536");
    window->findChild<QPushButton*>(QString::number(kGenerateButton))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Results().size() == 51; }));
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Running());
    clock.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Running(); }));
    EXPECT_EQ(window->Results().size(), 52u);
    EXPECT_TRUE(window->isVisible());  // until the loop it ends takes it down
  });
  EXPECT_EQ(RunTarvok({}), 0);
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_NE(home.ReadStore().value_or("").find("\"NumOfPass\"=dword:00010000\n"),
            std::string::npos);
}

// Enter and Escape do nothing wherever the focus is but on Generate!: no
// button is a default one, and the window does not close.
TEST(TarvokMain, EnterAndEscapeNeitherGenerateNorClose) {
  const ConfigHome home;
  ModalGuard guard;  // a message box or an early end fails the test
  bool still_open = false;
  guard
      .ThenRun([] {
        MainWindow()->activateWindow();
        // (Enter on Generate! itself generates.)
        for (const int id :
             {kPronounceableRadio, kCountEdit, kExcludeEdit, kExitButton, kResultsGrid}) {
          QWidget* control = MainWindow()->findChild<QWidget*>(QString::number(id));
          control->setFocus();
          for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(control, key);
        }
      })
      .ThenRun([&] {
        still_open = MainWindow()->isVisible();
        EXPECT_TRUE(MainWindow()->Results().empty());
        CloseMainWindow();
      });
  EXPECT_EQ(RunTarvok({}), 0);
  EXPECT_TRUE(still_open);
}

// The first run, and a run whose stored window lies on no screen, open the
// window centred; the run leaves no core file limit behind.
TEST(TarvokMain, OpensCentredWithoutAUsablePlacementAndWritesTheDefaults) {
  for (const char* stored : {"",
                             "\"PosX\"=dword:00001388\n\"PosY\"=dword:00000010\n"
                             "\"SizeX\"=dword:00000320\n\"SizeY\"=dword:00000258\n"}) {
    const ConfigHome home;
    if (*stored != '\0') home.WriteStore(PrefsStore(stored));
    ModalGuard guard;
    guard.ThenRun([] {
      const QRect screen = MainWindow()->screen()->availableGeometry();
      // Within the offscreen window system's frame, which it puts around the position.
      EXPECT_LE((MainWindow()->frameGeometry().center() - screen.center()).manhattanLength(), 4);
      CloseMainWindow();
    });
    EXPECT_EQ(RunTarvok({}), 0);
    const std::string saved = home.ReadStore().value_or("");
    EXPECT_NE(saved.find("\"Mode\"=dword:000000f0\n\"Algorithm\"=dword:00000001\n"),
              std::string::npos)
        << saved;
  }
  rlimit core{};
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &core), 0);
  EXPECT_EQ(core.rlim_cur, 0u);
}

TEST(TarvokMain, TheUsageBoxListsTheUsageGroupOverTheMainWindow) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-h"}, {"-h", "-v"}}) {
    const ConfigHome home;
    ModalGuard guard;
    guard.Expect().ThenRun(CloseMainWindow);
    EXPECT_EQ(RunTarvok(args), 0);
    ASSERT_EQ(guard.seen().size(), 1u);
    const ModalGuard::Seen& box = guard.seen()[0];
    EXPECT_EQ(box.title, "Program usage");
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.owner, QString::number(kMainWindowId));
    const std::string text = box.text.toStdString();
    EXPECT_NE(text.find("Usage:"), std::string::npos) << text;
    EXPECT_TRUE(Contains(text, "-h \\[ --help \\] +Show usage window")) << text;
    EXPECT_TRUE(Contains(text, "-H \\[ --long-help \\] +Open help window"));
    EXPECT_TRUE(Contains(text, "-v \\[ --version \\] +Show about window"));
    EXPECT_EQ(text.find("test-exception"), std::string::npos);
    EXPECT_TRUE(home.ReadStore().has_value());
  }
}

TEST(TarvokMain, LongHelpOpensOnlyTheHelpWindow) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-H"}, {"-H", "-h"}, {"-vH"}}) {
    const ConfigHome home;
    ModalGuard guard;  // any box would be unexpected
    bool help_shown = false;
    guard.ThenRun([&] {
      QTimer::singleShot(100, [&] {
        const auto* help = MainWindow()->findChild<QTextBrowser*>("helpWindow");
        help_shown = help != nullptr && help->isVisible();
        CloseMainWindow();
      });
    });
    EXPECT_EQ(RunTarvok(args), 0);
    EXPECT_TRUE(help_shown);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      EXPECT_FALSE(widget->isVisible())
          << widget->objectName().toStdString() << " outlived the run";
    }
  }
}

TEST(TarvokMain, VersionShowsTheAboutBoxOverAUsableMainWindow) {
  const ConfigHome home;
  ModalGuard guard;
  guard.Expect([](QWidget& about) {
    EXPECT_EQ(about.findChild<QLabel*>(QString::number(kBannerLabel))->text(), kBanner);
    about.findChild<QPushButton*>(QString::number(kOkButton))->click();
  });
  guard.ThenRun([] {
    MainWindow()->CommandAction(kAboutCommand)->trigger();  // Help, About Tarvok
    CloseMainWindow();
  });
  guard.Expect();  // the same box from the Help menu
  EXPECT_EQ(RunTarvok({"--version"}), 0);
  ASSERT_EQ(guard.seen().size(), 2u);
  for (const ModalGuard::Seen& seen : guard.seen()) {
    EXPECT_EQ(seen.object_name, QString::number(kAboutDialogId));  // the About box
    EXPECT_EQ(seen.owner, QString::number(kMainWindowId));
  }
}

struct FailureCase {
  std::vector<std::string> args;
  const char* caption;
  const char* text;  // a regular expression
};

// Failures before the main window exists: an ownerless box, exit code 1, no
// window and no settings.
TEST(TarvokMain, FailuresBeforeTheWindowShowTheirBoxAndExitWithOne) {
  const FailureCase kCases[] = {
      {{"--frobnicate"}, "Options Error", "unrecognised option '--frobnicate'"},
      {{"-T", "ab"},
       "Options Error",
       "the argument \\('ab'\\) for option '--test-exception' is invalid"},
      {{"-T"}, "Options Error", "the required argument for option '--test-exception' is missing"},
      {{"stray"}, "Options Error", ".+"},
      {{"-T", "c"}, "C++ Exception", "Test C\\+\\+ Exception"},
      {{"-T", "x"}, "Unprocessed C++ Exception", "Unprocessed C\\+\\+ Exception"},
      {{"-h", "-T", "c"}, "C++ Exception", "Test C\\+\\+ Exception"},
  };
  for (const FailureCase& c : kCases) {
    SCOPED_TRACE(c.args.front());
    const ConfigHome home;
    ModalGuard guard;
    guard.Expect([](QWidget&) { EXPECT_EQ(MainWindow(), nullptr); });
    EXPECT_EQ(RunTarvok(c.args), 1);
    ASSERT_EQ(guard.seen().size(), 1u);
    const ModalGuard::Seen& box = guard.seen()[0];
    EXPECT_EQ(box.title, c.caption);
    EXPECT_TRUE(Matches(box.text.toStdString(), c.text)) << box.text.toStdString();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_FALSE(box.has_owner);
    EXPECT_FALSE(home.ReadStore().has_value());
  }
}

struct ExceptionDialogSeen {
  std::string headline;
  std::string report;
};

ModalGuard::Answer ReadExceptionDialog(ExceptionDialogSeen& seen) {
  return [&seen](QWidget& dialog) {
    seen.headline =
        dialog.findChild<QLabel*>(QString::number(kHeadlineLabel))->text().toStdString();
    seen.report = dialog.findChild<QPlainTextEdit*>(QString::number(kReportEdit))
                      ->toPlainText()
                      .toStdString();
  };
}

// Headlines carry addresses of the machine's pointer width.
const std::string kAddress = "0x[0-9A-F]{" + std::to_string(2 * sizeof(void*)) + "}";

TEST(TarvokMain, FaultsFromTheCommandLineShowTheExceptionDialog) {
  struct Case {
    const char* trigger;
    std::string headline;
    const char* code;
  };
  const Case kCases[] = {
      {"a", "Access Violation at " + kAddress + ", thread attempts to write at 0x0{16}",
       "C0000005"},
      {"m", "Not Enough Quota at " + kAddress + ", unable to allocate 32768 bytes", "C0000017"},
      {"0", "Integer division by zero at " + kAddress, "C0000094"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.trigger);
    const ConfigHome home;
    ModalGuard guard;
    ExceptionDialogSeen seen;
    guard.Expect(ReadExceptionDialog(seen));
    EXPECT_EQ(RunTarvok({"-T", c.trigger}), 1);
    ASSERT_EQ(guard.seen().size(), 1u);
    EXPECT_EQ(guard.seen()[0].title, "Exception caught");
    EXPECT_FALSE(guard.seen()[0].has_owner);
    EXPECT_TRUE(Matches(seen.headline, c.headline)) << seen.headline;
    EXPECT_EQ(seen.report.rfind(std::string(kBanner) + "\n\nException code: " + c.code + "\n", 0),
              0u)
        << seen.report;
    EXPECT_NE(seen.report.find("Registers:"), std::string::npos);
    EXPECT_NE(seen.report.find("Call stack:"), std::string::npos);
    EXPECT_FALSE(home.ReadStore().has_value());
  }
}

// An exception or a fault in a slot during the run ends every event loop,
// the nested one of a modal box too, reaches the catch chain and leaves the
// stored settings as they were.
TEST(TarvokMain, FailuresInsideTheEventLoopEndTheRunWithoutSaving) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    const char* caption;
    std::string text;  // a regular expression
  };
  const Case kCases[] = {
      {"bloom_exception", [] { throw bloom_exception(BLOOM_CORRUPTED); }, "Bloom Exception",
       bloom_exception(BLOOM_CORRUPTED).what()},
      {"SystemError", [] { throw SystemError(EACCES); }, "Win32 Exception",
       std::string(kBanner) + "\n\n\nOS Error: dwError = 0x0000000D \\(13\\)\n" +
           std::strerror(EACCES)},
      {"invalid_argument", [] { throw std::invalid_argument("Bad argument"); },
       "Invalid Argument Exception", "Bad argument"},
      {"runtime_error", [] { throw std::runtime_error("Slot failed"); }, "Runtime Error Exception",
       "Slot failed"},
      {"internal error", [] { raise_internal_error("tarvokDlg", 601); }, "C++ Exception",
       "Internal program error at tarvokDlg\\(601\\)"},
      {"run's failure", StartAFailingRun, "Win32 Exception",
       std::string(kBanner) + "\n\n\nOS Error: dwError = 0x00000005 \\(5\\)\n" +
           std::strerror(EIO)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ConfigHome home;
    home.WriteStore(kStoredSettings);
    ModalGuard guard;
    guard.ThenRun(c.fail).Expect();
    EXPECT_EQ(RunTarvok({}), 1);
    ASSERT_EQ(guard.seen().size(), 1u);
    EXPECT_EQ(guard.seen()[0].title, c.caption);
    EXPECT_TRUE(Matches(guard.seen()[0].text.toStdString(), c.text))
        << guard.seen()[0].text.toStdString();
    EXPECT_EQ(home.ReadStore(), kStoredSettings);
  }
}

TEST(TarvokMain, AFaultWhileAModalBoxIsOpenEndsBothLoops) {
  const ConfigHome home;
  home.WriteStore(kStoredSettings);
  ModalGuard guard;
  ExceptionDialogSeen seen;
  guard.Expect([](QWidget&) { QTimer::singleShot(0, [] { test_exception('a'); }); },
               ModalGuard::After::LeaveOpen);
  guard.Expect(ReadExceptionDialog(seen));
  EXPECT_EQ(RunTarvok({"-v"}), 1);
  ASSERT_EQ(guard.seen().size(), 2u);
  EXPECT_EQ(guard.seen()[0].object_name, QString::number(kAboutDialogId));  // the About box
  EXPECT_EQ(guard.seen()[1].object_name,
            QString::number(kExceptionDialogId));  // the exception dialog
  EXPECT_TRUE(Matches(seen.headline,
                      "Access Violation at " + kAddress + ", thread attempts to write at 0x0{16}"))
      << seen.headline;
  EXPECT_EQ(home.ReadStore(), kStoredSettings);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
