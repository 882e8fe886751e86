// The preset bar of the main window: a preset saved there makes the same
// passwords from tarvok-cli, choosing one shows its settings, and Rename and
// Delete change the settings file at once.
#include "gui/presets/preset_bar.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/rules/program_version.h"
#include "tests/gui/config_home.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/tarvok_version.h"
#include "tests/helpers/program_run.h"
#include "tests/qt/modal_guard.h"

namespace {

// Each preset is a section of its own one level below this key, with the preset's name as the last
// part of the path, as in `...\Presets\PIN pad`.
constexpr char kPresetsKey[] = "HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets";

// Thirteen passwords of 17 numerals without 0, or an @.
constexpr char kPinPad[] =
    "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\PIN pad]\n"
    "\"Algorithm\"=dword:00000000\n\"NumOfPass\"=dword:0000000d\n"
    "\"MinPassLen\"=dword:00000011\n\"MaxPassLen\"=dword:00000011\n"
    "\"SmallLetters\"=dword:00000000\n\"CapitalLetters\"=dword:00000000\n"
    "\"Numerals\"=dword:00000001\n\"SpecialSymbols\"=dword:00000000\n"
    "\"Exclude\"=\"0\"\n\"Include\"=\"@\"\n";

class PresetBarTest : public MainWindowTest {
 protected:
  // Puts the first line of the format before the given sections. The tests call it before Open(),
  // so that the window finds the presets when it fills its list.
  void WriteStore(const std::string& sections) const {
    home.WriteStore("Windows Registry Editor Version 5.00\n\n" + sections);
  }
  QComboBox* List() const { return window->findChild<QComboBox*>("presetList"); }
  QAction* Command(const char* name) const { return window->findChild<QAction*>(name); }
  // Makes the answer to the name dialog: it types the name and accepts. The lambda holds a copy of
  // the name, because it runs when the dialog opens, after the argument of this call is gone.
  static ModalGuard::Answer Name(const QString& name) {
    return [name](QWidget& modal) {
      auto* dialog = qobject_cast<QInputDialog*>(&modal);
      // A wrong kind of dialog ends the answer here, before the null pointer is used, and the
      // message names the class that came instead.
      ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
      dialog->setTextValue(name);
      dialog->accept();
    };
  }
  static void PressYes(QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr) << modal.metaObject()->className();
    box->button(QMessageBox::Yes)->click();
  }
  // Reads the file anew through a store of its own, so the tests compare what reached the disk and
  // not what the window holds in memory. The notes from loading are dropped.
  std::vector<Preset> StoredPresets() const {
    std::vector<std::string> notes;
    return PresetStore(RegistryStore(home.StoreFile()), kPresetsKey).Load(notes);
  }

  ConfigHome home;
  ProgramVersionScope published{TarvokVersion()};
};

TEST_F(PresetBarTest, APresetSavedInTheWindowMakesTheSamePasswordsFromTheCli) {
  Open();
  Click(kRandomRadio);
  Type(kCountEdit, "13");
  Type(kMinLengthEdit, "17");
  Type(kMaxLengthEdit, "17");
  // The numerals box is left out of this loop and keeps its starting state, which is why the
  // stored preset must have Numerals as Required further down.
  for (const int box : {kSmallBox, kCapitalBox, kSpecialBox}) {
    Click(box);  // third state
    Click(box);  // unchecked
  }
  Type(kExcludeEdit, "0");
  Type(kIncludeEdit, "@");
  {
    // The guard needs its answer before the command is triggered: the dialog is modal, so
    // trigger() does not return until something has closed it.
    ModalGuard guard;
    guard.Expect(Name("PIN pad"));
    Command("presetSaveAs")->trigger();
  }
  EXPECT_EQ(List()->currentText(), "PIN pad");

  const std::vector<Preset> stored = StoredPresets();
  ASSERT_EQ(stored.size(), 1u);
  const GenerationSettings& s = stored[0].settings;
  EXPECT_EQ(s.Algorithm, GenerationAlgorithm::RandomCharacters);
  EXPECT_EQ(s.NumOfPass, 13u);
  EXPECT_EQ(s.SmallLetters, SetState::Off);
  EXPECT_EQ(s.Numerals, SetState::Required);

  // The command line names the preset and nothing else, so the count, the length and the
  // characters of the output must come from what the window saved.
  const ProgramRun cli = RunProgram(std::string(PROGRAMS_BINARY_DIR) + "/cli/tarvok-cli",
                                    {"--preset", "PIN pad", "--tsv"});
  ASSERT_EQ(cli.exit_code, 0) << cli.err;
  int lines = 0;
  // Walks the lines that end in a newline; text after the last newline would not be counted. The
  // step expression moves past the newline and counts the line.
  for (std::size_t start = 0, end; (end = cli.out.find('\n', start)) != std::string::npos;
       start = end + 1, ++lines) {
    const std::string line = cli.out.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    // Takes the second field. For "1\tabc\t9" the first tab is at 1 and the next at 5, so 5 - 1 -
    // 1 = 3 characters are cut from position 2. Without a second tab the length is huge and substr
    // stops at the end of the line.
    const std::string password = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    EXPECT_EQ(password.size(), 17u) << line;
    EXPECT_EQ(password.find_first_not_of("123456789@"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 13);
}

TEST_F(PresetBarTest, ChoosingAPresetShowsItsSettingsAndRenameAndDeleteKeepTheFile) {
  // The second section is damaged by its type: MinPassLen is a string where the good preset has a
  // dword.
  WriteStore(std::string(kPinPad) +
             "\n[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\Broken]\n"
             "\"MinPassLen\"=\"nine\"\n");
  Open();
  ASSERT_EQ(List()->count(), 1);  // the damaged one is left out
  EXPECT_EQ(List()->currentIndex(), -1);
  EXPECT_FALSE(Command("presetRename")->isEnabled());

  // In Qt, setCurrentIndex does not send activated, which stands for a choice made by the user.
  // The test therefore sends it by hand after moving the index.
  List()->setCurrentIndex(0);
  emit List()->activated(0);
  EXPECT_TRUE(Find<QRadioButton>(kRandomRadio)->isChecked());
  EXPECT_EQ(Edit(kCountEdit)->text(), "13");
  EXPECT_EQ(Edit(kMaxLengthEdit)->text(), "17");
  EXPECT_EQ(Box(kSmallBox)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Box(kNumeralsBox)->checkState(), Qt::Checked);
  EXPECT_EQ(Edit(kIncludeEdit)->text(), "@");
  EXPECT_TRUE(Command("presetDelete")->isEnabled());

  {
    ModalGuard guard;
    // The blanks around the name must be trimmed: "  PIN  " is stored and listed as "PIN".
    guard.Expect(Name("  PIN  "));
    Command("presetRename")->trigger();
  }
  EXPECT_EQ(List()->currentText(), "PIN");
  // Still one preset after the rename, so the old name is gone and no copy was left under it.
  ASSERT_EQ(StoredPresets().size(), 1u);
  EXPECT_EQ(StoredPresets()[0].name, "PIN");

  {
    ModalGuard guard;
    guard.Expect(PressYes);
    Command("presetDelete")->trigger();
  }
  EXPECT_EQ(List()->count(), 0);
  EXPECT_TRUE(StoredPresets().empty());
  // The damaged section is the user's to mend: it stays.
  EXPECT_NE(home.ReadStore()->find("Presets\\Broken]"), std::string::npos);
}

// A passphrase preset sets the passphrase's own controls too.
TEST_F(PresetBarTest, APassphrasePresetShowsItsPassphraseControls) {
  // The section has neither lengths nor character sets. A preset may leave values out and is still
  // listed, unlike one whose value has the wrong type.
  WriteStore(
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\Four words]\n"
      "\"Algorithm\"=dword:00000002\n\"PassphraseWords\"=dword:00000004\n"
      "\"Separator\"=\"+\"\n\"AddDigit\"=dword:00000001\n");
  Open();
  ASSERT_EQ(List()->count(), 1);
  List()->setCurrentIndex(0);
  emit List()->activated(0);
  EXPECT_TRUE(Find<QRadioButton>(kPassphraseRadio)->isChecked());
  EXPECT_EQ(Edit(kWordsEdit)->text(), "4");
  EXPECT_EQ(Edit(kSeparatorEdit)->text(), "+");
  EXPECT_EQ(Box(kAddDigitBox)->checkState(), Qt::Checked);
}

TEST_F(PresetBarTest, ABadNameIsRefusedAndAskedAgain) {
  Open();
  ModalGuard guard;
  // A backslash separates the parts of a section's path, so it cannot be part of a name. Three
  // dialogs are expected in this order: the name, the warning, and the name again, which is then
  // cancelled.
  guard.Expect(Name("a\\b"))
      .Expect([](QWidget& modal) {
        EXPECT_NE(qobject_cast<QMessageBox*>(&modal), nullptr);  // the warning
      })
      .Expect([](QWidget& modal) { qobject_cast<QInputDialog*>(&modal)->reject(); });
  Command("presetSaveAs")->trigger();
  EXPECT_EQ(List()->count(), 0);
  // No file at all: neither opening the window nor the refused and cancelled save has written one.
  EXPECT_FALSE(home.ReadStore().has_value());
}

}  // namespace

namespace {

// The bar stands above the settings: Tab comes to it from the grid, the
// window's last control, and goes on to the first setting.
TEST_F(PresetBarTest, TabReachesTheBarBetweenTheGridAndTheFirstSetting) {
  Open();
  Grid()->setFocus();
  std::vector<QWidget*> reached;
  for (int tab = 0; tab < 3; ++tab) {
    // The key goes to whichever widget has the focus at that moment, since each Tab moves it on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(QApplication::focusWidget());
  }
  // A toolbar shows an action through a button it makes itself, so the widget to compare with has
  // to be asked of the bar.
  auto* bar = window->findChild<QToolBar*>("presetBar");
  // Rename and Delete wait for a chosen preset, so Tab passes them by.
  EXPECT_EQ(reached, (std::vector<QWidget*>{List(), bar->widgetForAction(Command("presetSaveAs")),
                                            Find(kPronounceableRadio)}));
}

}  // namespace
