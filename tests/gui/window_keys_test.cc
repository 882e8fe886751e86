// The main window's keys as a user presses them where the focus is: a text
// field keeps its editing keys (Ctrl+D, Del), the window's commands that no
// field needs (Ctrl+E) work from every control, Del and Ctrl+Z delete and
// bring back rows of the list, typed passwords are not discarded without a
// question, and the window has the keyboard again when a dialog closes.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/results/results_pane.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/qt/modal_guard.h"

namespace {

class WindowKeysTest : public MainWindowTest {
 protected:
  static void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(widget, key, modifiers);
  }
  std::vector<std::string> Passwords() const {
    std::vector<std::string> passwords;
    for (const PasswordRecord& record : window->Results()) passwords.push_back(record.Password);
    return passwords;
  }
  void ClickRow(int row) const {
    const QRect cell = Grid()->visualRect(Grid()->model()->index(row - 1, 0));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

ModalGuard::Answer Answer(QMessageBox::StandardButton button) {
  return [button](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "discardTypedBox");
    box->button(button)->click();
  };
}

TEST_F(WindowKeysTest, AFieldKeepsItsEditingKeysAndCtrlEExportsFromIt) {
  Open();
  Type(kCountEdit, "3");
  Generate();
  const std::vector<std::string> made = Passwords();
  QLineEdit* exclude = Edit(kExcludeEdit);
  exclude->setText("abc");
  exclude->setFocus();
  exclude->setCursorPosition(0);
  Press(exclude, Qt::Key_D, Qt::ControlModifier);  // deletes the next character
  Press(exclude, Qt::Key_Delete);
  EXPECT_EQ(exclude->text(), "c");
  EXPECT_EQ(Passwords(), made);

  ModalGuard guard;
  guard.Expect([](QWidget& modal) { EXPECT_NE(qobject_cast<QFileDialog*>(&modal), nullptr); });
  Press(exclude, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(guard.seen().size(), 1u);
}

TEST_F(WindowKeysTest, DelTakesTheSelectedRowsAndCtrlZBringsThemBack) {
  Open();
  Type(kCountEdit, "4");
  Generate();
  const std::vector<std::string> made = Passwords();
  ClickRow(2);
  Press(Grid(), Qt::Key_Delete);
  EXPECT_EQ(Passwords(), (std::vector<std::string>{made[0], made[2], made[3]}));
  EXPECT_EQ(Grid()->GetRowCount(), 4);
  EXPECT_EQ(Grid()->GetItemText(2, 0), made[2]);
  EXPECT_EQ(Grid()->GetFocusCell(), (GridCellId{2, 0}));  // the next Del takes this row

  Press(Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Passwords(), made);
  EXPECT_EQ(Grid()->GetItemText(2, 0), made[1]);

  // Every row selected: the whole list goes, heading row and all, and comes
  // back with its columns.
  const int columns = Grid()->GetColumnCount();
  Press(Grid(), Qt::Key_A, Qt::ControlModifier);
  Press(Grid(), Qt::Key_Delete);
  EXPECT_TRUE(window->Results().empty());
  EXPECT_EQ(Grid()->GetColumnCount(), 0);
  Press(Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Passwords(), made);
  EXPECT_EQ(Grid()->GetColumnCount(), columns);
  EXPECT_EQ(Grid()->GetItemText(4, 0), made[3]);
  EXPECT_FALSE(window->CommandAction(kUndoDeleteCommand)->isEnabled());
}

// Entering the user's-passwords mode and Generate with Auto-delete ask
// before they discard typed passwords; No keeps them.
TEST_F(WindowKeysTest, AsksBeforeTypedPasswordsAreDiscarded) {
  Open();
  ASSERT_TRUE(window->Pane().AutoDelete());
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  // The first key opens the cell's editor, which takes the others.
  for (const QChar character : QString("Dragon"))
    QTest::keyClicks(QApplication::focusWidget(), character);
  Press(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(Passwords(), std::vector<std::string>{"Dragon"});

  ModalGuard guard;
  guard.Expect(Answer(QMessageBox::No)).Expect(Answer(QMessageBox::No));
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  Generate();
  EXPECT_EQ(Passwords(), std::vector<std::string>{"Dragon"});
  EXPECT_TRUE(window->Pane().CheckingUserPasswords());

  guard.Expect(Answer(QMessageBox::Yes));
  Generate();
  EXPECT_FALSE(window->Pane().CheckingUserPasswords());
  EXPECT_EQ(window->Results().size(), prefs.settings.NumOfPass);
  EXPECT_EQ(guard.seen().size(), 3u);
}

// After a file dialog closes, the window has the keyboard again: Alt+G,
// sent where the platform sends keys, starts a run. (Before, no window was
// active and the key went nowhere.)
TEST_F(WindowKeysTest, AnAccessKeyRightAfterAFileDialogReachesTheWindow) {
  const struct {
    const char* dialog;
    std::function<void()> open;
  } kDialogs[] = {
      {"filter",
       [this] {
         Click(kBloomBox);
         Click(kBrowseButton);
       }},
      {"word list",
       [this] {
         Click(kPassphraseRadio);
         Click(kWordListBrowseButton);
       }},
      {"export",
       [this] {
         Generate();
         Press(Grid(), Qt::Key_E, Qt::ControlModifier);
       }},
  };
  for (const auto& dialog : kDialogs) {
    SCOPED_TRACE(dialog.dialog);
    Open();
    std::vector<std::string> before;
    {
      ModalGuard guard;
      guard.Expect([](QWidget& modal) { EXPECT_NE(qobject_cast<QFileDialog*>(&modal), nullptr); });
      dialog.open();
      before = Passwords();
      ASSERT_EQ(guard.seen().size(), 1u);
    }
    QWindow* keys_go_to = QGuiApplication::focusWindow();
    ASSERT_EQ(keys_go_to, window->windowHandle());
    // The button's access key clicks it after a short show of its press.
    QTest::keyClick(keys_go_to, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Running() || Passwords() != before; }));
    WaitForRun();
    EXPECT_EQ(window->Results().size(), prefs.settings.NumOfPass);
    EXPECT_NE(Passwords(), before);
  }
}

}  // namespace
