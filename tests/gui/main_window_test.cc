// The main window driven as a user drives it: its controls by their numbers,
// clicks and keys; runs of the engine through Generate; the menu; context
// help; the layout.
#include "gui/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/filter/hash_set_writer.h"
#include "engine/quality.h"
#include "engine/random_source.h"
#include "gui/grid/grid_ctrl.h"
#include "gui/help/help.h"
#include "gui/rules/figure_texts.h"
#include "gui/rules/program_version.h"
#include "gui/settings/dialog_template.h"
#include "tests/gui/config_home.h"
#include "tests/gui/filters.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/run_clocks.h"
#include "tests/gui/tarvok_version.h"
#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"
#include "tests/helpers/web_servers.h"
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
      {kExportCommand, "&Export...", "Ctrl+E", false},
      {kPrintCommand, "&Print...", "Ctrl+P", false},
      {kCheckUserPasswordsCommand, "&Check user's passwords", "", true},
      {kExitCommand, "E&xit", "Alt+X", true},
      {kCopyCommand, "&Copy", "Ctrl+C", true},
      {kDeleteCommand, "&Delete", "Del", true},
      {kDeleteAllCommand, "Delete a&ll", "Ctrl+D", true},
      {kUndoDeleteCommand, "&Undo delete", "Ctrl+Z", false},
      {kSelectAllCommand, "Select &All", "Ctrl+A", true},
      {kAutoDeleteCommand, "Auto-dele&te", "", true},
      {kClipboardClearCommand, "Clear clip&board after...", "", true},
      {kAboutCommand, "&About Tarvok", "", true},
      {kMoreHelpCommand, "&More help", "", true},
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
    QAction* auto_delete = window.CommandAction(kAutoDeleteCommand);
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
  EXPECT_EQ(window->focusWidget(), Find(kPronounceableRadio));
  std::vector<int> tab_order;
  QWidget* widget = Find(kPronounceableRadio);
  do {
    bool numbered = false;
    const int id = widget->objectName().toInt(&numbered);
    if (numbered && widget->focusPolicy() != Qt::NoFocus) tab_order.push_back(id);
    widget = widget->nextInFocusChain();
  } while (widget != Find(kPronounceableRadio));
  // clang-format off
  EXPECT_EQ(tab_order,
            (std::vector<int>{kPronounceableRadio, kRandomRadio, kPassphraseRadio, kShowHyphenBox,
                              kCountEdit, kMinLengthEdit, kMaxLengthEdit,
                              kSmallBox, kCapitalBox, kNumeralsBox, kSpecialBox,
                              kExcludeEdit, kIncludeEdit, kSiteEdit, kRulesEdit,
                              kWordsEdit, kSeparatorEdit, kRandomSeparatorBox, kCapitalsCombo,
                              kAddDigitBox, kAddSymbolBox, kWordListEdit, kWordListBrowseButton,
                              kBloomBox, kFilterEdit, kBrowseButton, kParanoidBox, kQualityBox,
                              kGenerateButton, kExitButton, kResultsGrid}));
  // clang-format on
  EXPECT_TRUE(Find<QRadioButton>(kPronounceableRadio)->isChecked());
  EXPECT_EQ(Edit(kCountEdit)->text(), "7");
  EXPECT_EQ(Edit(kMinLengthEdit)->text(), "9");
  EXPECT_EQ(Edit(kMaxLengthEdit)->text(), "11");
  for (const int id : {kNumeralsBox, kCapitalBox, kSmallBox, kSpecialBox, kShowHyphenBox,
                       kParanoidBox, kQualityBox})
    EXPECT_EQ(Box(id)->checkState(), Qt::Checked) << id;
  EXPECT_FALSE(Box(kBloomBox)->isChecked());
  for (const int id : {kFilterEdit, kBrowseButton, kParanoidBox})
    EXPECT_FALSE(Find(id)->isEnabled()) << id;
  EXPECT_EQ(Find<QPushButton>(kGenerateButton)->text(), "&Generate!");
}

// Number fields take digits only; their arrows and Up and Down keys step
// within the range, while a number typed outside it stays as typed.
TEST_F(MainWindowTest, NumberFieldsTakeDigitsAndStepWithinTheirRange) {
  Open();
  Type(kCountEdit, "1a2-");
  EXPECT_EQ(Edit(kCountEdit)->text(), "12");
  QTest::mouseClick(Find(kCountUpDown)->findChild<QToolButton*>("up"), Qt::LeftButton);
  EXPECT_EQ(Edit(kCountEdit)->text(), "13");
  QTest::keyClick(Find(kCountEdit), Qt::Key_Down);
  QTest::keyClick(Find(kCountEdit), Qt::Key_Down);
  EXPECT_EQ(Edit(kCountEdit)->text(), "11");

  Type(kMaxLengthEdit, "500");
  EXPECT_EQ(Edit(kMaxLengthEdit)->text(), "500");
  QTest::mouseClick(Find(kMaxLengthUpDown)->findChild<QToolButton*>("up"), Qt::LeftButton);
  EXPECT_EQ(Edit(kMaxLengthEdit)->text(), "128");
  Type(kMinLengthEdit, "4");
  QTest::mouseClick(Find(kMinLengthUpDown)->findChild<QToolButton*>("down"), Qt::LeftButton);
  EXPECT_EQ(Edit(kMinLengthEdit)->text(), "4");
}

// Runs whose checks fail.
class RunCheckTest : public MainWindowTest {
 protected:
  // Generate, clicked from its button, shows one warning box of the main
  // window titled `caption`, after which `focus` has the focus, an edit its
  // whole text selected, and nothing was made. The box's text.
  QString GenerateExpectingWarning(const char* caption, int focus) {
    Find(kGenerateButton)->setFocus();
    ModalGuard guard;
    guard.Expect();
    Generate();
    EXPECT_EQ(guard.seen().size(), 1u);
    if (guard.seen().empty()) return {};
    EXPECT_EQ(guard.seen()[0].title, caption);
    EXPECT_EQ(guard.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(guard.seen()[0].owner, QString::number(kMainWindowId));
    EXPECT_EQ(window->focusWidget(), Find(focus));
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(Find(focus))) {
      EXPECT_EQ(edit->selectedText(), edit->text());
    }
    EXPECT_TRUE(window->Results().empty());
    return guard.seen()[0].text;
  }
};

// Each message of a run's checks, and where the focus goes after it: the
// named field, with its whole text selected.
TEST_F(RunCheckTest, BadSettingsShowAWarningAndFocusTheirField) {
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
      {"0", "9", "11", "", "Invalid number of passwords", "Enter value between 1 and 65536",
       kCountEdit},
      {"65537", "9", "11", "", "Invalid number of passwords", "Enter value between 1 and 65536",
       kCountEdit},
      {"0", "9", "200", "", "Invalid number of passwords", "Enter value between 1 and 65536",
       kCountEdit},
      {"5", "9", "129", "", "Invalid value for maximum password length",
       "Enter value between 4 and 128", kMaxLengthEdit},
      {"5", "3", "11", "", "Invalid value for minimum password length",
       "Enter value between 4 and 128", kMinLengthEdit},
      {"5", "9", "8", "", "Invalid conditions",
       "Maximum password length is less than minimum password length", kMinLengthEdit},
      {"5", "9", "11", every_symbol, "Invalid conditions",
       "Every symbol of the selected symbol sets is excluded", kExcludeEdit},
      {"5", "9", "11", std::string(257, 'a'), "Invalid excluded symbols",
       "Enter at most 256 characters", kExcludeEdit},
      {"5", "9", "11", "ab\tc\x1B", "Invalid excluded symbols",
       "Control characters cannot be used as symbols", kExcludeEdit},
  };
  Open();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.caption + std::string(" ") + c.count + " " + c.min + " " + c.max);
    Type(kCountEdit, c.count);
    Type(kMinLengthEdit, c.min);
    Type(kMaxLengthEdit, c.max);
    Edit(kExcludeEdit)->setText(QString::fromStdString(c.exclude));  // as pasted
    EXPECT_EQ(GenerateExpectingWarning(c.caption, c.focus), c.text);
    EXPECT_EQ(Edit(kExcludeEdit)->text().toStdString(), c.exclude);  // never changed silently
  }
}

// Enter on the focused Generate! button generates, as Space does.
TEST_F(MainWindowTest, EnterOnTheFocusedGenerateButtonGenerates) {
  prefs.settings.NumOfPass = 3;
  prefs.AutoDelete = 0;
  Open();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    Find(kGenerateButton)->setFocus();
    QTest::keyClick(Find(kGenerateButton), key);
    WaitForRun();
  }
  EXPECT_EQ(window->Results().size(), 6u);
}

// A filter path that is not UTF-8 keeps its bytes through the window, so the
// file it names is still found; a path typed anew is taken as typed.
TEST_F(MainWindowTest, AFilterPathKeepsBytesThatAreNotUtf8) {
  const std::string latin1_path = "/filters/caf\xE9.bf";
  prefs.settings.FilterFile = latin1_path;
  prefs.settings.Bloom = true;
  Open();
  window.reset();
  EXPECT_EQ(prefs.settings.FilterFile, latin1_path);
  Open();
  Type(kFilterEdit, "/filters/new.bf");
  window.reset();
  EXPECT_EQ(prefs.settings.FilterFile, "/filters/new.bf");
}

// A field the exchange cannot read stops Generate at that field: it gets
// the focus, and nothing runs with values the window no longer shows.
TEST_F(MainWindowTest, AnEmptyCountStopsGenerateAtTheCount) {
  Open();
  Type(kMaxLengthEdit, "20");
  Click(kRandomRadio);
  Type(kExcludeEdit, "abc");
  Type(kCountEdit, "");
  ModalGuard guard;  // no box: a beep and the focus only
  Generate();
  EXPECT_EQ(window->focusWidget(), Find(kCountEdit));
  EXPECT_TRUE(window->Results().empty());
  EXPECT_EQ(Grid()->GetRowCount(), 0);
  // The values before the count were taken, those after it were not.
  EXPECT_EQ(prefs.settings.MaxPassLen, 20u);
  EXPECT_EQ(prefs.settings.Algorithm, GenerationAlgorithm::Pronounceable);
  EXPECT_EQ(prefs.settings.Exclude, "");
}

TEST_F(MainWindowTest, ClicksCycleTheSymbolSetBoxesByAlgorithm) {
  using enum Qt::CheckState;
  struct Case {
    int algorithm;
    int box;
    Qt::CheckState after[3];
  };
  const Case kCases[] = {
      {kRandomRadio, kNumeralsBox, {PartiallyChecked, Unchecked, Checked}},
      {kRandomRadio, kSmallBox, {PartiallyChecked, Unchecked, Checked}},
      {kRandomRadio, kCapitalBox, {PartiallyChecked, Unchecked, Checked}},
      {kPronounceableRadio, kSpecialBox, {PartiallyChecked, Unchecked, Checked}},
      {kPronounceableRadio, kSmallBox, {Unchecked, Checked, Unchecked}},
      {kPronounceableRadio, kCapitalBox, {Unchecked, Checked, Unchecked}},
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
  Click(kSmallBox);  // small off, capital still on
  EXPECT_EQ(Box(kSmallBox)->checkState(), Qt::Unchecked);
  Click(kCapitalBox);
  EXPECT_EQ(Box(kCapitalBox)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Box(kSmallBox)->checkState(), Qt::Checked);
  Click(kSmallBox);
  EXPECT_EQ(Box(kSmallBox)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Box(kCapitalBox)->checkState(), Qt::Checked);

  Click(kRandomRadio);
  Click(kCapitalBox);  // to the third state
  Click(kCapitalBox);
  EXPECT_EQ(Box(kCapitalBox)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Box(kSmallBox)->checkState(), Qt::Unchecked);
}

TEST_F(MainWindowTest, SwitchingAlgorithmRestylesTheLetterBoxes) {
  prefs.settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  SetStatesFromMode(0x21, prefs.settings);  // small in the third state, capital checked
  Open();
  EXPECT_FALSE(Find(kShowHyphenBox)->isEnabled());
  EXPECT_EQ(Box(kSmallBox)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(Box(kSmallBox)->font().weight(), QFont::Normal);

  Click(kPronounceableRadio);
  EXPECT_TRUE(Find(kShowHyphenBox)->isEnabled());
  EXPECT_EQ(Box(kSmallBox)->checkState(), Qt::Checked);
  for (const int id : {kCapitalBox, kSmallBox}) {
    EXPECT_FALSE(Box(id)->isTristate()) << id;
    EXPECT_EQ(Box(id)->font().weight(), QFont::Bold) << id;
  }
  EXPECT_TRUE(Box(kNumeralsBox)->isTristate());
  EXPECT_EQ(Box(kNumeralsBox)->font().weight(), QFont::Normal);

  Click(kRandomRadio);
  EXPECT_FALSE(Find(kShowHyphenBox)->isEnabled());
  EXPECT_TRUE(Box(kSmallBox)->isTristate());
  EXPECT_EQ(Box(kSmallBox)->font().weight(), QFont::Normal);
}

// The passphrase controls are usable with passphrases only, the lengths and
// symbol sets with the other two algorithms; a random separator greys the
// separator's text. Their labels' keys reach them.
TEST_F(MainWindowTest, PassphraseControlsFollowTheAlgorithm) {
  const int kPassphraseControls[] = {
      kPassphraseGroup, kWordsEdit,   kWordsUpDown,  kSeparatorEdit, kRandomSeparatorBox,
      kCapitalsCombo,   kAddDigitBox, kAddSymbolBox, kWordListEdit,  kWordListBrowseButton};
  const int kCharacterControls[] = {kMinLengthEdit, kMaxLengthUpDown, kSmallBox,
                                    kSpecialBox,    kExcludeEdit,     kIncludeEdit};
  Open();
  EXPECT_EQ(Edit(kWordsEdit)->text(), "6");
  EXPECT_EQ(Edit(kSeparatorEdit)->text(), "-");
  EXPECT_EQ(Find<QComboBox>(kCapitalsCombo)->currentText(), "None");
  for (const int id : kPassphraseControls) EXPECT_FALSE(Find(id)->isEnabled()) << id;
  for (const int id : kCharacterControls) EXPECT_TRUE(Find(id)->isEnabled()) << id;

  // A button's key clicks it as a mouse does, after showing it pressed.
  QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Find<QRadioButton>(kPassphraseRadio)->isChecked(); }));
  for (const int id : kPassphraseControls) EXPECT_TRUE(Find(id)->isEnabled()) << id;
  for (const int id : kCharacterControls) EXPECT_FALSE(Find(id)->isEnabled()) << id;
  EXPECT_FALSE(Find(kShowHyphenBox)->isEnabled());
  EXPECT_TRUE(Find(kCountEdit)->isEnabled());

  QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Box(kRandomSeparatorBox)->isChecked(); }));
  EXPECT_FALSE(Find(kSeparatorEdit)->isEnabled());
  const struct {
    Qt::Key key;
    int focus;
  } kKeys[] = {{Qt::Key_S, kWordsEdit}, {Qt::Key_C, kCapitalsCombo}, {Qt::Key_I, kWordListEdit}};
  for (const auto& key : kKeys) {
    QTest::keyClick(window.get(), key.key, Qt::AltModifier);
    EXPECT_EQ(window->focusWidget(), Find(key.focus)) << key.focus;
  }

  Click(kRandomRadio);
  for (const int id : kPassphraseControls) EXPECT_FALSE(Find(id)->isEnabled()) << id;
  for (const int id : kCharacterControls) EXPECT_TRUE(Find(id)->isEnabled()) << id;
}

// Every control and menu item has an access key, and no two controls that
// are usable together share one, in every state of the window; where the
// letters of the captions run out, only fields of one group share.
TEST_F(MainWindowTest, EveryControlAndMenuItemHasItsOwnAccessKey) {
  const ProgramVersionScope published(TarvokVersion());  // the settings key
  const ConfigHome home;  // a settings file with a preset, so that the preset bar is usable
  home.WriteStore(OnePresetStore());
  Open();
  // 26 controls in random-character mode with the filter, 28 with a preset
  // chosen, from the 24 letters the captions hold (no j or z).
  ExpectEveryAccessKeyOnceInEveryState(
      {{"N&umber of passwords:", "Minim&um length:", "Maxim&um length:"},
       {"Exclude s&ymbols:", "Include s&ymbols:"},
       {"&Site:", "Rule&s:"},
       {"Word&s:", "&Separator:"},
       {"F&ilter:", "Word l&ist:"}});
}

// The passphrase checks of a run: their message, and the focus on their
// field.
TEST_F(RunCheckTest, BadPassphraseSettingsShowAWarningAndFocusTheirField) {
  const TempDir dir;
  const std::string short_list = WriteText(dir, "short.txt", "one\ntwo\nthree\n");
  struct Case {
    const char* words;
    const char* separator;
    std::string word_list;
    const char* caption;
    const char* text;  // empty: a text that names the file
    int focus;
  };
  const Case kCases[] = {
      {"2", "-", "", "Invalid number of words", "Enter value between 3 and 20", kWordsEdit},
      {"21", "-", "", "Invalid number of words", "Enter value between 3 and 20", kWordsEdit},
      {"6", "123456789", "", "Invalid separator", "Enter at most 8 characters", kSeparatorEdit},
      {"6", "-", short_list, "Unable to use word list", "", kWordListEdit},
  };
  Open();
  Click(kPassphraseRadio);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.caption);
    Type(kWordsEdit, c.words);
    Type(kSeparatorEdit, c.separator);
    Type(kWordListEdit, QString::fromStdString(c.word_list));
    const QString text = GenerateExpectingWarning(c.caption, c.focus);
    if (*c.text == '\0') {
      EXPECT_TRUE(text.contains("short.txt")) << text.toStdString();
    } else {
      EXPECT_EQ(text, c.text);
    }
  }
}

// Generate fills the grid; Export and Print follow the list; Ctrl+A and
// Ctrl+C select and copy the rows, Ctrl+D empties the list.
TEST_F(MainWindowTest, GenerateFillsTheGridAndTheListCommandsFollowIt) {
  Open();
  Type(kCountEdit, "5");
  Generate();
  ASSERT_EQ(window->Results().size(), 5u);
  EXPECT_EQ(Grid()->GetRowCount(), 6);
  EXPECT_EQ(Grid()->GetItemText(0, 0), "Password");
  EXPECT_EQ(Grid()->GetItemText(5, 0), window->Results()[4].Password);
  EXPECT_TRUE(window->CommandAction(kExportCommand)->isEnabled());
  EXPECT_TRUE(window->CommandAction(kPrintCommand)->isEnabled());

  Generate();  // auto-delete is on
  EXPECT_EQ(window->Results().size(), 5u);
  window->CommandAction(kAutoDeleteCommand)->trigger();
  Generate();
  EXPECT_EQ(window->Results().size(), 10u);
  EXPECT_EQ(Grid()->GetRowCount(), 11);

  Find(kGenerateButton)->setFocus();
  QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
  std::string copied;
  for (const PasswordRecord& record : window->Results()) {
    copied += record.Password + "\t" + record.Hyphenated + "\t" +
              std::to_string(PasswordQualityBits(record.Password)) + " bits\t" +
              EntropyText(*record.Entropy) + "\n";
  }
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), copied);

  QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(window->Results().empty());
  EXPECT_EQ(Grid()->GetRowCount(), 0);
  EXPECT_FALSE(window->CommandAction(kExportCommand)->isEnabled());
  EXPECT_FALSE(window->CommandAction(kPrintCommand)->isEnabled());
}

// A long run goes on beside a usable window: the grid shows the rows as they
// come, the progress window the count; a second Generate, the
// user's-passwords mode, Delete, Export and Print wait. Cancel ends the run
// after the current password and keeps every row made.
TEST_F(MainWindowTest, CancelEndsALongRunAndKeepsItsRows) {
  Open();
  GatedClock clock(53);  // the worker waits after 52 records, 51 of them handed over
  const auto end_run = qScopeGuard([&] {
    clock.Open();
    window.reset();
  });
  window->SetRunSources(clock, ProcessRandomSource());
  Click(kRandomRadio);
  Type(kCountEdit, "65536");
  Type(kMinLengthEdit, "4");
  Type(kMaxLengthEdit, "4");
  ModalGuard guard;  // the progress window is not modal: no box comes
  Click(kGenerateButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Results().size() == 51; }));
  auto* progress = window->findChild<QDialog*>("runProgress");
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isVisible(); }));
  EXPECT_FALSE(progress->isModal());
  EXPECT_EQ(progress->findChild<QLabel*>("progressText")->text(), "51 of 65536 passwords made");
  EXPECT_EQ(Grid()->GetRowCount(), 52);
  EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
  for (const int command :
       {kCheckUserPasswordsCommand, kDeleteCommand, kExportCommand, kPrintCommand})
    EXPECT_FALSE(window->CommandAction(command)->isEnabled()) << command;
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  EXPECT_FALSE(Grid()->IsEditable());
  Click(kGenerateButton);
  EXPECT_TRUE(window->Running());

  QTest::mouseClick(progress->findChild<QPushButton*>("cancel"), Qt::LeftButton);
  clock.Open();
  WaitForRun();
  ASSERT_EQ(window->Results().size(), 52u);
  EXPECT_EQ(Grid()->GetRowCount(), 53);
  EXPECT_EQ(Grid()->GetItemText(52, 0), window->Results()[51].Password);
  EXPECT_TRUE(window->CommandAction(kExportCommand)->isEnabled());
  EXPECT_EQ(window->findChild<QDialog*>("runProgress"), nullptr);
  EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

// "Enable Bloom-filter" without a path is switched off by Generate, which
// then makes the passwords unscreened; with a filter every one is screened.
TEST_F(MainWindowTest, GenerateScreensAgainstTheFilterWhenOneIsNamed) {
  const TempDir dir;
  const std::string filter = MakeSaturatedFilter(dir);
  Open();
  Click(kBloomBox);
  EXPECT_TRUE(Find(kFilterEdit)->isEnabled());
  Generate();
  EXPECT_FALSE(Box(kBloomBox)->isChecked());
  for (const int id : {kFilterEdit, kBrowseButton, kParanoidBox})
    EXPECT_FALSE(Find(id)->isEnabled()) << id;
  ASSERT_EQ(window->Results().size(), 7u);
  for (const PasswordRecord& record : window->Results())
    EXPECT_EQ(record.Status, PasswordStatus::NotChecked);

  Click(kBloomBox);
  Type(kFilterEdit, QString::fromStdString(filter));
  Generate();
  ASSERT_EQ(window->Results().size(), 7u);
  for (const PasswordRecord& record : window->Results())
    EXPECT_EQ(record.Status, PasswordStatus::Bad) << record.Password;
  EXPECT_TRUE(Box(kBloomBox)->isChecked());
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
  Click(kBloomBox);
  Type(kFilterEdit, QString::fromStdString(filter));
  Click(kParanoidBox);
  Generate();
  ASSERT_EQ(window->Results().size(), 7u);
  for (const PasswordRecord& record : window->Results())
    EXPECT_EQ(record.Status, PasswordStatus::Ok) << record.Password;
}

// The filter field takes the URL of a hash-set filter on a web server: a run
// screens against it; a server that cannot be reached is reported with the
// URL.
TEST_F(MainWindowTest, TheFilterFieldTakesTheUrlOfAServedFilter) {
  const TempDir dir;
  std::filesystem::create_directories(dir.File("www"));
  {
    const std::string filter = dir.File("www/breach.hs");
    const FileDescriptor file = FileDescriptor::CreateTruncated(filter.c_str());
    HashSetWriter writer(file, KeyKind::Sha1, 1, HASH_SET_DEFAULT_RATE);
    writer.Add(PasswordKeyPrefix(KeyKind::Sha1, "password"));
    writer.Finish();
  }
  const auto nginx = LocalWebServer::Nginx(dir.File("www"), dir.File("nginx"));
  if (!nginx) GTEST_SKIP() << "nginx is not installed";
  struct CacheHome {
    explicit CacheHome(const std::string& folder) { setenv("XDG_CACHE_HOME", folder.c_str(), 1); }
    ~CacheHome() { unsetenv("XDG_CACHE_HOME"); }
  } cache_home(dir.File("cache"));
  Open();
  Click(kBloomBox);
  Type(kFilterEdit, QString::fromStdString(nginx->Url("breach.hs")));
  Generate();
  ASSERT_EQ(window->Results().size(), 7u);
  for (const PasswordRecord& record : window->Results())
    EXPECT_EQ(record.Status, PasswordStatus::Ok) << record.Password;

  const std::string down = "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/breach.hs";
  Type(kFilterEdit, QString::fromStdString(down));
  ModalGuard guard;
  guard.Expect();
  Generate();
  ASSERT_EQ(guard.seen().size(), 1u);
  EXPECT_EQ(guard.seen()[0].title, "Unable to open filter");
  EXPECT_TRUE(guard.seen()[0].text.contains(QString::fromStdString(down + ": Couldn't connect")))
      << guard.seen()[0].text.toStdString();
}

TEST_F(MainWindowTest, AFilterThatCannotBeUsedIsReportedAndNothingIsMade) {
  const TempDir dir;
  struct Case {
    std::string path;
    const char* text;  // a part of the box's text
    QMessageBox::Icon icon;
  };
  const std::string missing = dir.File("missing.bf");
  const std::string missing_text =
      "Cannot open the filter " + missing + ": No such file or directory (error 2)";
  const Case kCases[] = {
      {missing, missing_text.c_str(), QMessageBox::Critical},
      {WriteText(dir, "words.txt", "not a filter at all, just some words\n"),
       "BloomException: Unknown filter format", QMessageBox::Warning},
  };
  Open();
  Click(kBloomBox);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    Type(kFilterEdit, QString::fromStdString(c.path));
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
  Click(kBloomBox);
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
  Type(kCountEdit, "15");  // typed before Browse, and kept
  Click(kBrowseButton);
  EXPECT_EQ(Edit(kFilterEdit)->text().toStdString(), chosen);
  EXPECT_EQ(Edit(kCountEdit)->text(), "15");

  guard.Expect([&](QWidget& modal) {
    EXPECT_EQ(&modal, first);
    EXPECT_EQ(first->selectedFiles(), QStringList{QString::fromStdString(chosen)});
    first->reject();
  });
  Type(kFilterEdit, "other.bf");
  Click(kBrowseButton);
  EXPECT_EQ(Edit(kFilterEdit)->text(), "other.bf");
}

// Growing the window widens the grid, the group boxes and the path and
// symbol fields and moves the buttons on the right; everything else stays.
TEST_F(MainWindowTest, ResizingMovesAndGrowsTheRightControls) {
  Open();
  EXPECT_EQ(window->minimumSize(), window->size());
  std::map<int, QRect> before;
  for (QWidget* control : Find(kResultsGrid)
                              ->parentWidget()
                              ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    before[control->objectName().toInt()] = control->geometry();
  const QSize growth(120, 80);
  window->resize(window->size() + growth);
  QApplication::processEvents();

  struct Change {
    int dx, dwidth, dheight;
  };
  const std::map<int, Change> kChanges = {
      {kResultsGrid, {0, 120, 80}},      {kFilterEdit, {0, 120, 0}},
      {kExcludeEdit, {0, 120, 0}},       {kIncludeEdit, {0, 120, 0}},
      {kCharacterSetGroup, {0, 120, 0}}, {kRestrictionsGroup, {0, 120, 0}},
      {kBrowseButton, {120, 0, 0}},      {kGenerateButton, {120, 0, 0}},
      {kExitButton, {120, 0, 0}},        {kPassphraseGroup, {0, 120, 0}},
      {kWordListEdit, {0, 120, 0}},      {kWordListBrowseButton, {120, 0, 0}},
      {kRulesEdit, {0, 120, 0}},         {kRulesNote, {0, 120, 0}},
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
  Edit(kMinLengthEdit)->setFocus();
  QTest::keyClick(Find(kMinLengthEdit), Qt::Key_F1);
  EXPECT_EQ(PopupText(), kMinimumLength);
  CloseHelpWindows();

  const auto right_click = [](QWidget* widget) {
    const QPoint inside(3, widget->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &click);
  };
  for (QWidget* widget :
       {Find(kMinLengthLabel),
        static_cast<QWidget*>(Find(kMinLengthUpDown)->findChild<QToolButton*>("up"))}) {
    right_click(widget);
    EXPECT_EQ(PopupText(), kMinimumLength) << widget->objectName().toStdString();
    CloseHelpWindows();
  }
  right_click(Find(kExitButton));
  EXPECT_EQ(PopupText(), "Ends tarvok and keeps its settings for the next start.");
  CloseHelpWindows();

  right_click(Find(kAmountGroup));
  EXPECT_EQ(VisiblePopup(), nullptr);
  QWidget* client = window->findChild<QWidget*>("client");
  QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, QPoint(1, 1),
                              client->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(client, &elsewhere);
  EXPECT_EQ(VisiblePopup(), nullptr);
}

// A run long enough to show the progress window hands the activation back to
// the main window when it ends, so its shortcuts work again even where no
// window manager does that.
TEST_F(MainWindowTest, ALongRunLeavesTheMainWindowActive) {
  Open();
  Type(kCountEdit, "5000");
  Generate();
  EXPECT_EQ(QApplication::activeWindow(), window.get());
  QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().count(u'\n'), 5000);
}

}  // namespace

// A site typed in takes its rule into Rules; the symbol sets show what it
// demands and grey out, the lengths follow it, and the run's passwords and
// entropy are the rule's. An unknown site is refused by name.
TEST_F(MainWindowTest, ASiteChosenSetsTheRuleAndTheControlsFollowIt) {
  Open();
  Click(kRandomRadio);
  Type(kSiteEdit, "https://www.deutsche-bank.de/login");
  Edit(kCountEdit)->setFocus();  // leaving the field chooses the site
  EXPECT_EQ(Edit(kRulesEdit)->text(), "minlength: 5; maxlength: 5; required: lower, upper, digit;");
  for (const int id : {kSmallBox, kCapitalBox, kNumeralsBox, kSpecialBox, kIncludeEdit})
    EXPECT_FALSE(Find(id)->isEnabled()) << id;
  EXPECT_TRUE(Edit(kExcludeEdit)->isEnabled());
  EXPECT_EQ(Box(kSpecialBox)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Box(kSmallBox)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(Edit(kMinLengthEdit)->text(), "5");
  EXPECT_EQ(Edit(kMaxLengthEdit)->text(), "5");
  EXPECT_FALSE(Edit(kMinLengthEdit)->isEnabled());
  EXPECT_NE(Find<QLabel>(kRulesNote)->text().indexOf("NIST SP 800-63B-4"), -1);
  Generate();
  ASSERT_EQ(window->Results().size(), 7u);
  for (const PasswordRecord& record : window->Results()) {
    EXPECT_EQ(record.Password.size(), 5u) << record.Password;
    EXPECT_EQ(record.Password.find_first_not_of(
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
              std::string::npos);
    ASSERT_TRUE(record.Entropy);
    EXPECT_TRUE(record.Entropy->exact);
    EXPECT_NEAR(record.Entropy->bits, 5 * std::log2(62.0), 1e-9);
  }
  EXPECT_EQ(prefs.settings.Site, "https://www.deutsche-bank.de/login");

  // The pronounceable algorithm reads no rule: its fields grey out.
  Click(kPronounceableRadio);
  EXPECT_FALSE(Edit(kRulesEdit)->isEnabled());
  EXPECT_TRUE(Box(kSmallBox)->isEnabled());
  Click(kRandomRadio);

  Type(kSiteEdit, "nowhere.invalid");
  ModalGuard guard;
  guard.Expect();
  Generate();
  ASSERT_EQ(guard.seen().size(), 1u);
  EXPECT_EQ(guard.seen()[0].title, "Unknown site");
  EXPECT_EQ(guard.seen()[0].text, "No password rules are known for the site 'nowhere.invalid'");
  EXPECT_EQ(window->focusWidget(), Edit(kSiteEdit));
}
