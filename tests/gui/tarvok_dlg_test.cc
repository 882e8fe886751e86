// The main window driven as a user drives it: its controls by their numbers,
// clicks and keys; runs of the engine through Generate; the menu; context
// help; the layout.
#include "gui/tarvok_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/bloom/bloom_filter.h"
#include "common/bloom/hash_set_writer.h"
#include "common/platform/system_clock.h"
#include "engine/quality.h"
#include "gui/grid/grid_ctrl.h"
#include "gui/help.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"
#include "tests/qt/modal_guard.h"

namespace {

QLabel* VisiblePopup() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "helpPopup" && widget->isVisible())
      return qobject_cast<QLabel*>(widget);
  }
  return nullptr;
}

QString PopupText() {
  QLabel* popup = VisiblePopup();
  return popup != nullptr ? popup->text() : QString();
}

// A time of day that moves on 600 ms at every reading, so that a run shows
// its progress window at once and reports progress between all passwords.
class HurriedClock : public FileTimeClock {
 public:
  std::uint64_t Now() override { return m_now += 600 * kFileTimeTicksPerMillisecond; }

 private:
  std::uint64_t m_now = 133'000'000'000'000'000;
};

TEST(MainWindow, HasTheMenusOfTheProgramWithExportAndPrintGreyedAtFirst) {
  Prefs prefs;
  CTarvokDlg window(prefs);
  EXPECT_EQ(window.windowTitle(), "Tarvok");
  EXPECT_FALSE(window.windowIcon().isNull());
  const QList<QAction*> menus = window.menuBar()->actions();
  QStringList titles;
  for (const QAction* menu : menus) titles << menu->text();
  EXPECT_EQ(titles,
            QStringList({"&File", "&Edit", "", "&Help"}));  // the gap puts Help on the right
  struct Item {
    int command;
    const char* text;
    const char* shortcut;
    bool enabled;
  };
  const Item kItems[] = {
      {32771, "Export...", "Ctrl+E", false},
      {57607, "&Print...", "Ctrl+P", false},
      {32776, "Check user's passwords", "", true},
      {32770, "E&xit\tAlt+X", "", true},
      {57634, "Copy", "Ctrl+C", true},
      {57633, "&Delete", "Ctrl+D", true},
      {57642, "Select All", "Ctrl+A", true},
      {32773, "Auto-delete", "", true},
      {130, "About Tarvok", "", true},
      {131, "More help", "", true},
  };
  for (const Item& item : kItems) {
    const QAction* action = window.CommandAction(item.command);
    ASSERT_NE(action, nullptr) << item.command;
    EXPECT_EQ(action->text(), item.text);
    EXPECT_EQ(action->shortcut(), QKeySequence(item.shortcut)) << item.command;
    EXPECT_EQ(action->isEnabled(), item.enabled) << item.command;
  }
}

TEST(MainWindow, AutoDeleteTogglesItsCheckMarkAndGoesBackToTheSettings) {
  Prefs prefs;
  prefs.AutoDelete = 1;
  {
    CTarvokDlg window(prefs);
    QAction* auto_delete = window.CommandAction(32773);
    EXPECT_TRUE(auto_delete->isChecked());
    auto_delete->trigger();
    EXPECT_FALSE(auto_delete->isChecked());
    auto_delete->trigger();
    auto_delete->trigger();
    EXPECT_FALSE(auto_delete->isChecked());
  }
  EXPECT_EQ(prefs.AutoDelete, 0u);
}

// The controls in their tab order, with the settings of a first run shown.
TEST_F(MainWindowTest, ShowsTheSettingsInItsControlsInTabOrder) {
  Open();
  EXPECT_EQ(window->focusWidget(), Find(1004));
  std::vector<int> tab_order;
  QWidget* widget = Find(1004);
  do {
    bool numbered = false;
    const int id = widget->objectName().toInt(&numbered);
    if (numbered && widget->focusPolicy() != Qt::NoFocus) tab_order.push_back(id);
    widget = widget->nextInFocusChain();
  } while (widget != Find(1004));
  EXPECT_EQ(tab_order,
            (std::vector<int>{1004, 1005, 1015, 1008, 1010, 1012, 1002, 1001, 1000, 1003,
                              1017, 1018, 1019, 1007, 1006, 1016, 1030, 1035, 8,    1014}));
  EXPECT_TRUE(Find<QRadioButton>(1004)->isChecked());
  EXPECT_EQ(Edit(1008)->text(), "7");
  EXPECT_EQ(Edit(1010)->text(), "9");
  EXPECT_EQ(Edit(1012)->text(), "11");
  for (const int id : {1000, 1001, 1002, 1003, 1015, 1016, 1030})
    EXPECT_EQ(Box(id)->checkState(), Qt::Checked) << id;
  EXPECT_FALSE(Box(1019)->isChecked());
  for (const int id : {1007, 1006, 1016}) EXPECT_FALSE(Find(id)->isEnabled()) << id;
  EXPECT_EQ(Find<QPushButton>(1035)->text(), "&Generate!");
}

// Number fields take digits only; their arrows and Up and Down keys step
// within the range, while a number typed outside it stays as typed.
TEST_F(MainWindowTest, NumberFieldsTakeDigitsAndStepWithinTheirRange) {
  Open();
  Type(1008, "1a2-");
  EXPECT_EQ(Edit(1008)->text(), "12");
  QTest::mouseClick(Find(1009)->findChild<QToolButton*>("up"), Qt::LeftButton);
  EXPECT_EQ(Edit(1008)->text(), "13");
  QTest::keyClick(Edit(1008), Qt::Key_Down);
  QTest::keyClick(Edit(1008), Qt::Key_Down);
  EXPECT_EQ(Edit(1008)->text(), "11");

  Type(1012, "500");
  EXPECT_EQ(Edit(1012)->text(), "500");
  QTest::mouseClick(Find(1013)->findChild<QToolButton*>("up"), Qt::LeftButton);
  EXPECT_EQ(Edit(1012)->text(), "128");
  Type(1010, "4");
  QTest::mouseClick(Find(1011)->findChild<QToolButton*>("down"), Qt::LeftButton);
  EXPECT_EQ(Edit(1010)->text(), "4");
}

// Each message of a run's checks, and where the focus goes after it: the
// named field, with its whole text selected.
TEST_F(MainWindowTest, BadSettingsShowAWarningAndFocusTheirField) {
  std::string every_symbol;
  for (char c = '!'; c <= '~'; ++c) every_symbol += c;
  struct Case {
    const char* count;
    const char* min;
    const char* max;
    std::string exclude;
    const char* caption;
    const char* text;
    int focus;
  };
  const Case kCases[] = {
      {"0", "9", "11", "", "Invalid number of passwords", "Enter value between 1 and 65536", 1008},
      {"65537", "9", "11", "", "Invalid number of passwords", "Enter value between 1 and 65536",
       1008},
      {"0", "9", "200", "", "Invalid number of passwords", "Enter value between 1 and 65536", 1008},
      {"5", "9", "129", "", "Invalid value for maximum password length",
       "Enter value between 4 and 128", 1012},
      {"5", "3", "11", "", "Invalid value for minimum password length",
       "Enter value between 4 and 128", 1010},
      {"5", "9", "8", "", "Invalid conditions",
       "Maximum password length is less than minimum password length", 1010},
      {"5", "9", "11", every_symbol, "Invalid conditions", "Please select a symbol set", 1000},
  };
  Open();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.caption + std::string(" ") + c.count + " " + c.min + " " + c.max);
    Type(1008, c.count);
    Type(1010, c.min);
    Type(1012, c.max);
    Type(1017, QString::fromStdString(c.exclude));
    Find(1035)->setFocus();
    ModalGuard guard;
    guard.Expect();
    Generate();
    ASSERT_EQ(guard.seen().size(), 1u);
    EXPECT_EQ(guard.seen()[0].title, c.caption);
    EXPECT_EQ(guard.seen()[0].text, c.text);
    EXPECT_EQ(guard.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(guard.seen()[0].owner, "101");
    EXPECT_EQ(window->focusWidget(), Find(c.focus));
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(Find(c.focus))) {
      EXPECT_EQ(edit->selectedText(), edit->text());
    }
    EXPECT_TRUE(window->Results().empty());
  }
}

// A field the exchange cannot read stops Generate at that field: it gets
// the focus, and nothing runs with values the window no longer shows.
TEST_F(MainWindowTest, AnEmptyCountStopsGenerateAtTheCount) {
  Open();
  Type(1012, "20");
  Click(1005);
  Type(1017, "abc");
  Type(1008, "");
  ModalGuard guard;  // no box: a beep and the focus only
  Generate();
  EXPECT_EQ(window->focusWidget(), Edit(1008));
  EXPECT_TRUE(window->Results().empty());
  EXPECT_EQ(Grid()->GetRowCount(), 0);
  // The values before the count were taken, those after it were not.
  EXPECT_EQ(prefs.MaxPassLen, 20u);
  EXPECT_EQ(prefs.Algorithm, 1u);
  EXPECT_EQ(prefs.Exclude, "");
}

TEST_F(MainWindowTest, ClicksCycleTheSymbolSetBoxesByAlgorithm) {
  using enum Qt::CheckState;
  struct Case {
    int algorithm;
    int box;
    Qt::CheckState after[3];
  };
  const Case kCases[] = {
      {1005, 1000, {PartiallyChecked, Unchecked, Checked}},
      {1005, 1002, {PartiallyChecked, Unchecked, Checked}},
      {1005, 1001, {PartiallyChecked, Unchecked, Checked}},
      {1004, 1003, {PartiallyChecked, Unchecked, Checked}},
      {1004, 1002, {Unchecked, Checked, Unchecked}},
      {1004, 1001, {Unchecked, Checked, Unchecked}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.algorithm) + " " + std::to_string(c.box));
    Open();  // every box checked
    Click(c.algorithm);
    for (const Qt::CheckState expected : c.after) {
      Click(c.box);
      EXPECT_EQ(Box(c.box)->checkState(), expected);
    }
  }
}

// With pronounceable generation one letter box always stays checked; with
// random characters both may be clear.
TEST_F(MainWindowTest, PronounceablePasswordsKeepALetterSet) {
  Open();
  Click(1002);  // small off, capital still on
  EXPECT_EQ(Box(1002)->checkState(), Qt::Unchecked);
  Click(1001);
  EXPECT_EQ(Box(1001)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Box(1002)->checkState(), Qt::Checked);
  Click(1002);
  EXPECT_EQ(Box(1002)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Box(1001)->checkState(), Qt::Checked);

  Click(1005);
  Click(1001);  // to the third state
  Click(1001);
  EXPECT_EQ(Box(1001)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Box(1002)->checkState(), Qt::Unchecked);
}

TEST_F(MainWindowTest, SwitchingAlgorithmRestylesTheLetterBoxes) {
  prefs.Algorithm = 0;
  prefs.Mode = 0x21;  // small in the third state, capital checked
  Open();
  EXPECT_FALSE(Find(1015)->isEnabled());
  EXPECT_EQ(Box(1002)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(Box(1002)->font().weight(), QFont::Normal);

  Click(1004);
  EXPECT_TRUE(Find(1015)->isEnabled());
  EXPECT_EQ(Box(1002)->checkState(), Qt::Checked);
  for (const int id : {1001, 1002}) {
    EXPECT_FALSE(Box(id)->isTristate()) << id;
    EXPECT_EQ(Box(id)->font().weight(), QFont::Bold) << id;
  }
  EXPECT_TRUE(Box(1000)->isTristate());
  EXPECT_EQ(Box(1000)->font().weight(), QFont::Normal);

  Click(1005);
  EXPECT_FALSE(Find(1015)->isEnabled());
  EXPECT_TRUE(Box(1002)->isTristate());
  EXPECT_EQ(Box(1002)->font().weight(), QFont::Normal);
}

// Generate fills the grid; Export and Print follow the list; Ctrl+A and
// Ctrl+C select and copy the rows, Ctrl+D empties the list.
TEST_F(MainWindowTest, GenerateFillsTheGridAndTheListCommandsFollowIt) {
  Open();
  Type(1008, "5");
  Generate();
  ASSERT_EQ(window->Results().size(), 5u);
  EXPECT_EQ(Grid()->GetRowCount(), 6);
  EXPECT_EQ(Grid()->GetItemText(0, 0), "Password");
  EXPECT_EQ(Grid()->GetItemText(5, 0), window->Results()[4].Password);
  EXPECT_TRUE(window->CommandAction(32771)->isEnabled());
  EXPECT_TRUE(window->CommandAction(57607)->isEnabled());

  Generate();  // auto-delete is on
  EXPECT_EQ(window->Results().size(), 5u);
  window->CommandAction(32773)->trigger();
  Generate();
  EXPECT_EQ(window->Results().size(), 10u);
  EXPECT_EQ(Grid()->GetRowCount(), 11);

  Find(1035)->setFocus();
  QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
  std::string copied;
  for (const PasswordRecord& record : window->Results()) {
    copied += record.Password + "\t" + record.Hyphenated + "\t" +
              std::to_string(PasswordQualityBits(record.Password)) + " bits\n";
  }
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), copied);

  QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(window->Results().empty());
  EXPECT_EQ(Grid()->GetRowCount(), 0);
  EXPECT_FALSE(window->CommandAction(32771)->isEnabled());
  EXPECT_FALSE(window->CommandAction(57607)->isEnabled());
}

// A long run shows its progress over the window; Cancel ends it after the
// current password and keeps the rows made.
TEST_F(MainWindowTest, CancelEndsALongRunAndKeepsItsRows) {
  Open();
  HurriedClock clock;
  window->SetRunClock(clock);
  Click(1005);
  Type(1008, "65536");
  Type(1010, "4");
  Type(1012, "4");
  ModalGuard guard;
  guard.Expect(
      [&](QWidget& progress) {
        EXPECT_EQ(progress.objectName(), "runProgress");
        EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
        QTest::mouseClick(progress.findChild<QPushButton*>("cancel"), Qt::LeftButton);
      },
      ModalGuard::After::LeaveOpen);
  Generate();
  const std::size_t made = window->Results().size();
  EXPECT_GT(made, 0u);
  EXPECT_LT(made, 65536u);
  EXPECT_EQ(Grid()->GetRowCount(), static_cast<int>(made) + 1);
  EXPECT_TRUE(Grid()->updatesEnabled());  // held back only while the run lasts
  EXPECT_TRUE(window->CommandAction(32771)->isEnabled());
  EXPECT_EQ(window->findChild<QDialog*>("runProgress"), nullptr);
  EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

// "Enable Bloom-filter" without a path is switched off by Generate, which
// then makes the passwords unscreened; with a filter every one is screened.
TEST_F(MainWindowTest, GenerateScreensAgainstTheFilterWhenOneIsNamed) {
  const TempDir dir;
  const std::string filter = dir.File("everything.bf");
  {
    // So small a filter, so full: every word is found in it.
    CBloomFilter full;
    full.Create(filter.c_str(), false);
    full.Allocate(1, true);
    for (int i = 0; i < 200; ++i) {
      const std::string word = "word" + std::to_string(i);
      full.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
    }
    full.Save();
    full.Close();
  }
  Open();
  Click(1019);
  EXPECT_TRUE(Find(1007)->isEnabled());
  Generate();
  EXPECT_FALSE(Box(1019)->isChecked());
  for (const int id : {1007, 1006, 1016}) EXPECT_FALSE(Find(id)->isEnabled()) << id;
  ASSERT_EQ(window->Results().size(), 7u);
  for (const PasswordRecord& record : window->Results())
    EXPECT_EQ(record.Status, PasswordStatus::NotChecked);

  Click(1019);
  Type(1007, QString::fromStdString(filter));
  Generate();
  ASSERT_EQ(window->Results().size(), 7u);
  for (const PasswordRecord& record : window->Results())
    EXPECT_EQ(record.Status, PasswordStatus::Bad) << record.Password;
  EXPECT_TRUE(Box(1019)->isChecked());
}

// A hash-set filter screens like a Bloom filter: a run over one of the
// breach corpus's kind finds none of its passwords in it.
TEST_F(MainWindowTest, GenerateScreensAgainstAHashSetFilter) {
  const TempDir dir;
  const std::string filter = dir.File("breach.hs");
  {
    const FileDescriptor file = FileDescriptor::CreateTruncated(filter.c_str());
    HashSetWriter writer(file, KeyKind::Sha1, 1, HASH_SET_DEFAULT_RATE);
    writer.Add(PasswordKeyPrefix(KeyKind::Sha1, "password"));
    writer.Finish();
  }
  Open();
  Click(1019);
  Type(1007, QString::fromStdString(filter));
  Click(1016);
  Generate();
  ASSERT_EQ(window->Results().size(), 7u);
  for (const PasswordRecord& record : window->Results())
    EXPECT_EQ(record.Status, PasswordStatus::Ok) << record.Password;
}

TEST_F(MainWindowTest, AFilterThatCannotBeUsedIsReportedAndNothingIsMade) {
  const TempDir dir;
  struct Case {
    std::string path;
    const char* text;  // a part of the box's text
    QMessageBox::Icon icon;
  };
  const Case kCases[] = {
      {dir.File("missing.bf"), "\n\n\nOS Error: dwError = 0x00000002 (2)\nNo such file",
       QMessageBox::Critical},
      {WriteText(dir, "words.txt", "not a filter at all, just some words\n"),
       "BloomException: Unknown filter format", QMessageBox::Warning},
  };
  Open();
  Click(1019);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    Type(1007, QString::fromStdString(c.path));
    ModalGuard guard;
    guard.Expect();
    Generate();
    ASSERT_EQ(guard.seen().size(), 1u);
    EXPECT_EQ(guard.seen()[0].title, "Unable to open filter");
    EXPECT_TRUE(guard.seen()[0].text.contains(c.text)) << guard.seen()[0].text.toStdString();
    EXPECT_EQ(guard.seen()[0].icon, c.icon);
    EXPECT_TRUE(window->Results().empty());
  }
}

// One file dialog serves every Browse and starts at the file chosen last;
// Cancel changes nothing.
TEST_F(MainWindowTest, BrowseChoosesTheFilterFile) {
  const TempDir dir;
  const std::string chosen = WriteText(dir, "words", "x");
  Open();
  Click(1019);
  QFileDialog* first = nullptr;
  ModalGuard guard;
  guard.Expect([&](QWidget& modal) {
    first = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nameFilters(),
              (QStringList{"All Files (*)", "Filter files (*.bf *.bloom *.blf *.hs)"}));
    EXPECT_EQ(first->selectedNameFilter(), "All Files (*)");
    first->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(chosen));
    static_cast<QDialog*>(first)->accept();
  });
  Type(1008, "15");  // typed before Browse, and kept
  Click(1006);
  EXPECT_EQ(Edit(1007)->text().toStdString(), chosen);
  EXPECT_EQ(Edit(1008)->text(), "15");

  guard.Expect([&](QWidget& modal) {
    EXPECT_EQ(&modal, first);
    EXPECT_EQ(first->selectedFiles(), QStringList{QString::fromStdString(chosen)});
    first->reject();
  });
  Type(1007, "other.bf");
  Click(1006);
  EXPECT_EQ(Edit(1007)->text(), "other.bf");
}

// Growing the window widens the grid, the group boxes and the path and
// symbol fields and moves the buttons on the right; everything else stays.
TEST_F(MainWindowTest, ResizingMovesAndGrowsTheRightControls) {
  Open();
  EXPECT_EQ(window->minimumSize(), window->size());
  std::map<int, QRect> before;
  for (QWidget* control :
       Find(1014)->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    before[control->objectName().toInt()] = control->geometry();
  const QSize growth(120, 80);
  window->resize(window->size() + growth);
  QApplication::processEvents();

  struct Change {
    int dx, dwidth, dheight;
  };
  const std::map<int, Change> kChanges = {
      {1014, {0, 120, 80}}, {1007, {0, 120, 0}}, {1017, {0, 120, 0}},
      {1018, {0, 120, 0}},  {1033, {0, 120, 0}}, {1034, {0, 120, 0}},
      {1006, {120, 0, 0}},  {1035, {120, 0, 0}}, {8, {120, 0, 0}},
  };
  for (const auto& [id, rect] : before) {
    const auto change = kChanges.find(id);
    const Change expected = change != kChanges.end() ? change->second : Change{0, 0, 0};
    const QRect now = Find(id)->geometry();
    EXPECT_EQ(now, QRect(rect.x() + expected.dx, rect.y(), rect.width() + expected.dwidth,
                         rect.height() + expected.dheight))
        << id;
  }
}

// F1 shows the popup of the control with the focus; a right click that of
// the control under the mouse. Labels and up-down arrows show their field's
// text, group boxes nothing.
TEST_F(MainWindowTest, ContextHelpShowsTheTopicOfTheControl) {
  Open();
  const QString kMinimumLength =
      "The shortest password to make, in characters: 4 to 128. Each password gets a length drawn "
      "at random between the minimum and the maximum.";
  Edit(1010)->setFocus();
  QTest::keyClick(Edit(1010), Qt::Key_F1);
  EXPECT_EQ(PopupText(), kMinimumLength);
  CloseHelpWindows();

  const auto right_click = [](QWidget* widget) {
    const QPoint inside(3, widget->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &click);
  };
  for (QWidget* widget :
       {Find(1021), static_cast<QWidget*>(Find(1011)->findChild<QToolButton*>("up"))}) {
    right_click(widget);
    EXPECT_EQ(PopupText(), kMinimumLength) << widget->objectName().toStdString();
    CloseHelpWindows();
  }
  right_click(Find(8));
  EXPECT_EQ(PopupText(), "Ends tarvok and keeps its settings for the next start.");
  CloseHelpWindows();

  right_click(Find(1032));
  EXPECT_EQ(VisiblePopup(), nullptr);
  QWidget* client = window->findChild<QWidget*>("client");
  QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, QPoint(1, 1),
                              client->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(client, &elsewhere);
  EXPECT_EQ(VisiblePopup(), nullptr);
}

}  // namespace
