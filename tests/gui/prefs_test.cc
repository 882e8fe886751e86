/*
 * These tests pin the rules that turn stored numbers and texts into the Prefs record and back,
 * first on the pure conversion functions, then through a settings file on disk. The store tests
 * build a ConfigHome, often put a file in it, run LoadPrefs or SavePrefs, and check both the
 * record and the raw text. LoadPrefs and SavePrefs take no path, so the ConfigHome has to exist
 * before either is called. The last test starts the whole window instead, to see that exit leaves
 * a foreign file untouched.
 */
#include "gui/rules/prefs.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/support/module_version.h"
#include "gui/rules/prefs_store.h"
#include "gui/settings/qt_check_state.h"
#include "gui/window/tarvok_main.h"
#include "tests/gui/config_home.h"
#include "tests/gui/tarvok_version.h"
#include "tests/helpers/hostile_files.h"
#include "tests/qt/modal_guard.h"

namespace {

// Each symbol set owns one bit in the low four bits of Mode and one in the high four. The low bit
// alone gives the third state, the high bit alone gives checked, and with both set the low one
// wins, so 0x11 reads as Third. Writing depends on the algorithm: a third-state letter set is
// written with both bits when pronounceable (0x02 becomes 0x22) and with the low bit otherwise
// (0x11 becomes 0x01). The fourth set gets no such doubling: 0x88 is written as 0x08 even when
// pronounceable.
TEST(Prefs, ModeBitsGiveTheCheckStatesAndBack) {
  using enum CheckState;
  // mode is the input to the read direction; states and algorithm are the input to the write
  // direction, whose result is written. That may differ from mode, because several modes read as
  // the same states.
  struct Case {
    std::uint32_t mode;
    SymbolSetStates states;
    GenerationAlgorithm algorithm;
    std::uint32_t written;
  };
  constexpr auto P = GenerationAlgorithm::Pronounceable;
  constexpr auto R = GenerationAlgorithm::RandomCharacters;
  const Case kCases[] = {
      {0xF0, {Checked, Checked, Checked, Checked}, P, 0xF0},
      {0x02, {Unchecked, Third, Unchecked, Unchecked}, P, 0x22},
      {0x02, {Unchecked, Third, Unchecked, Unchecked}, R, 0x02},
      {0x11, {Third, Unchecked, Unchecked, Unchecked}, P, 0x11},
      {0x11, {Third, Unchecked, Unchecked, Unchecked}, R, 0x01},
      {0x88, {Unchecked, Unchecked, Unchecked, Third}, P, 0x08},  // the record's initial Mode
      {0x4C, {Unchecked, Unchecked, Third, Third}, R, 0x0C},
      {0x00, {Unchecked, Unchecked, Unchecked, Unchecked}, R, 0x00},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(SymbolSetStatesFromMode(c.mode), c.states) << std::hex << c.mode;
    EXPECT_EQ(ModeFromSymbolSetStates(c.states, c.algorithm), c.written) << std::hex << c.mode;
  }
}

// A number out of range is replaced by the range's own fallback, not clamped to the nearest limit:
// 65537 passwords become 1, not 65536, and a maximum length of 200 becomes 10, not 128. Both ends
// of a range are themselves accepted.
TEST(Prefs, NumbersOutsideTheirRangeTakeTheFallback) {
  EXPECT_EQ(InRange(0, kNumOfPassRange), 1u);
  EXPECT_EQ(InRange(65536, kNumOfPassRange), 65536u);
  EXPECT_EQ(InRange(65537, kNumOfPassRange), 1u);
  EXPECT_EQ(InRange(3, kMinPassLenRange), 8u);
  EXPECT_EQ(InRange(4, kMinPassLenRange), 4u);
  EXPECT_EQ(InRange(200, kMaxPassLenRange), 10u);
  EXPECT_EQ(InRange(0xFFFFFFFF, kMaxPassLenRange), 10u);  // a negative number typed in
  EXPECT_EQ(InRange(128, kMaxPassLenRange), 128u);
}

// The program's numbering differs from Qt's: the third state is 2 here, while Qt uses 2 for
// Checked and 1 for PartiallyChecked. A plain cast would therefore confuse the two, so conversion
// has to go through these functions. Numbers that name no state read as Unchecked.
TEST(Prefs, CheckStatesMapToQtsOwnNumbers) {
  for (const CheckState state : {CheckState::Unchecked, CheckState::Checked, CheckState::Third}) {
    EXPECT_EQ(FromQtCheckState(ToQtCheckState(state)), state);
  }
  EXPECT_EQ(ToQtCheckState(CheckState::Checked), Qt::Checked);
  EXPECT_EQ(ToQtCheckState(CheckState::Third), Qt::PartiallyChecked);
  EXPECT_EQ(CheckStateFromNumber(2), CheckState::Third);
  EXPECT_EQ(CheckStateFromNumber(3), CheckState::Unchecked);
  EXPECT_EQ(CheckStateFromNumber(-1), CheckState::Unchecked);
}

// With no file, LoadPrefs fills in first-run defaults, which differ from the range fallbacks: a
// missing NumOfPass is 7, while an out-of-range one is 1. Placement has no default, so PosX and
// SizeY stay as the caller left them.
TEST(PrefsStore, FirstRunGivesTheDefaultsAndKeepsThePlacement) {
  const ConfigHome home;
  Prefs prefs;
  prefs.PosX = 12;  // no stored placement: the fields keep their values
  LoadPrefs(prefs, TarvokVersion());
  const WindowSettings& settings = prefs.settings;
  EXPECT_EQ(SymbolSetStatesOf(settings),
            (SymbolSetStates{CheckState::Checked, CheckState::Checked, CheckState::Checked,
                             CheckState::Checked}));  // Mode 0xF0
  EXPECT_EQ(settings.Algorithm, GenerationAlgorithm::Pronounceable);
  EXPECT_FALSE(settings.no_algorithm);
  EXPECT_TRUE(settings.ShowHyphen);
  EXPECT_TRUE(settings.ParanoidCheck);
  EXPECT_EQ(settings.NumOfPass, 7u);
  EXPECT_EQ(settings.MinPassLen, 9u);
  EXPECT_EQ(settings.MaxPassLen, 11u);
  EXPECT_FALSE(settings.Bloom);
  EXPECT_EQ(prefs.AutoDelete, 1u);
  EXPECT_TRUE(settings.CalcQuality);
  EXPECT_TRUE(settings.third_state_switches.empty());
  EXPECT_EQ(prefs.ItemGoodFg, 0u);
  EXPECT_EQ(prefs.ItemUnsafeFg, MakeColourRef(160, 160, 0));
  EXPECT_EQ(prefs.ItemBadFg, MakeColourRef(160, 0, 0));
  EXPECT_EQ(settings.FilterFile, "");
  EXPECT_EQ(prefs.PosX, 12);
  EXPECT_EQ(prefs.SizeY, 0);
  EXPECT_FALSE(home.ReadStore()) << "loading never writes";
}

TEST(PrefsStore, SavedValuesReadBackIncludingLongTextsAndNegativePlacement) {
  const ConfigHome home;
  Prefs saved;
  // 0x12 makes the first set required and the second allowed. With random characters it is stored
  // unchanged; the pronounceable algorithm would write the second set's high bit too, giving 0x32.
  SetStatesFromMode(0x12, saved.settings);
  saved.settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  // A quote, a backslash and a trailing space: the first two need escaping in the quoted text of
  // the file, and the space must not be trimmed.
  saved.settings.Exclude = "\"\\ ";
  saved.settings.Include = std::string(256, 'i');
  saved.settings.FilterFile = "/data/" + std::string(200, 'f') + "/words.bf";
  saved.settings.NumOfPass = 65536;
  saved.ItemGoodFg = MakeColourRef(1, 2, 3);
  saved.PosX = -1200;
  saved.PosY = 40;
  saved.SizeX = 700;
  saved.SizeY = 500;
  SavePrefs(saved, TarvokVersion());

  // A fresh record, so that any value matching the saved one must have come from the file.
  Prefs loaded;
  LoadPrefs(loaded, TarvokVersion());
  EXPECT_EQ(SymbolSetStatesOf(loaded.settings), SymbolSetStatesOf(saved.settings));
  EXPECT_EQ(loaded.settings.Algorithm, GenerationAlgorithm::RandomCharacters);
  EXPECT_EQ(loaded.settings.Exclude, saved.settings.Exclude);
  EXPECT_EQ(loaded.settings.Include, saved.settings.Include);
  EXPECT_EQ(loaded.settings.FilterFile, saved.settings.FilterFile);
  EXPECT_EQ(loaded.settings.NumOfPass, 65536u);
  EXPECT_EQ(loaded.ItemGoodFg, saved.ItemGoodFg);
  EXPECT_EQ(loaded.PosX, -1200);
  EXPECT_EQ(loaded.SizeY, 500);

  const std::string text = *home.ReadStore();
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n"
                      "\"Mode\"=dword:00000012\n\"Algorithm\"=dword:00000000\n"),
            std::string::npos)
      << text;
  // Negative placement is stored as its 32-bit two's complement: 1200 is 0x4b0, so -1200 is
  // 0xfffffb50.
  EXPECT_NE(text.find("\"PosX\"=dword:fffffb50\n"), std::string::npos) << text;
  // A search that finds nothing returns npos, the largest size, so a missing ItemBadFg would fail
  // here too.
  EXPECT_LT(text.find("\"ItemBadFg\""), text.find("\"PosX\""));  // the values' fixed order
}

// Each value is judged on its own, so one bad entry does not spoil its neighbours. A wrong type
// counts as missing and gives the first-run default, or for placement leaves the field alone.
TEST(PrefsStore, MistypedAndMissingValuesReadAsDefaults) {
  const ConfigHome home;
  // The binary NumOfPass is refused although its bytes would spell 5 as a little-endian number.
  // The hex(2) form is accepted as text: it holds UTF-16LE with a closing null, so 2f,00,66,00
  // reads as "/f".
  home.WriteStore(
      PrefsStore("\"Mode\"=\"240\"\n"               // a text where a number belongs
                 "\"NumOfPass\"=hex:05,00,00,00\n"  // binary data
                 "\"MinPassLen\"=dword:00000002\n"  // outside the range rule: its fallback
                 "\"Exclude\"=dword:00000001\n"     // a number where a text belongs
                 "\"FilterFile\"=hex(2):2f,00,66,00,00,00\n"
                 "\"PosX\"=\"10\"\n"
                 "\"ItemBadFg\"=dword:00ff0000\n"));  // blue, edited by hand
  Prefs prefs;
  prefs.PosX = 33;
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.settings.SpecialSymbols, SetState::Required);  // Mode 0xF0
  EXPECT_EQ(prefs.settings.NumOfPass, 7u);
  // The type is right but 2 is below the range, so this is the range fallback 8 and not the
  // first-run default 9.
  EXPECT_EQ(prefs.settings.MinPassLen, 8u);
  EXPECT_EQ(prefs.settings.Exclude, "");
  EXPECT_EQ(prefs.settings.FilterFile, "/f");
  EXPECT_EQ(prefs.PosX, 33);
  // Colours keep red in the lowest byte and blue in the third, so 0x00ff0000 is pure blue.
  EXPECT_EQ(prefs.ItemBadFg, MakeColourRef(0, 0, 255));
}

// A file written before passphrases existed reads as it did, with the
// passphrase defaults; the passphrase values written after the old ones read
// back as saved.
TEST(PrefsStore, PassphraseValuesComeAfterTheOldOnesAndDefaultWhenMissing) {
  const ConfigHome home;
  home.WriteStore(PrefsStore(
      "\"Algorithm\"=dword:00000001\n\"NumOfPass\"=dword:00000003\n\"Exclude\"=\"l1\"\n"));
  Prefs prefs;
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.settings.Algorithm, GenerationAlgorithm::Pronounceable);
  EXPECT_EQ(prefs.settings.NumOfPass, 3u);
  EXPECT_EQ(prefs.settings.Exclude, "l1");
  EXPECT_EQ(prefs.settings.PassphraseWords, 6u);
  EXPECT_EQ(prefs.settings.Separator, "-");
  EXPECT_FALSE(prefs.settings.RandomSeparator);
  EXPECT_EQ(prefs.settings.Capitalise, Capitalisation::None);
  EXPECT_FALSE(prefs.settings.AddDigit);
  EXPECT_FALSE(prefs.settings.AddSymbol);
  EXPECT_EQ(prefs.settings.WordList, "");

  prefs.settings.Algorithm = GenerationAlgorithm::Passphrase;
  prefs.settings.PassphraseWords = 9;
  // An empty text that is present must stay distinct from a missing value, which would read as
  // "-". That is why the file has to contain the empty Separator line checked below.
  prefs.settings.Separator = "";  // no separator: kept as empty, not as the default
  prefs.settings.Capitalise = Capitalisation::One;
  prefs.settings.AddDigit = true;
  prefs.settings.WordList = "/home/me/words.txt";
  SavePrefs(prefs, TarvokVersion());
  Prefs loaded;
  LoadPrefs(loaded, TarvokVersion());
  EXPECT_EQ(loaded.settings.Algorithm, GenerationAlgorithm::Passphrase);
  EXPECT_EQ(loaded.settings.PassphraseWords, 9u);
  EXPECT_EQ(loaded.settings.Separator, "");
  EXPECT_EQ(loaded.settings.Capitalise, Capitalisation::One);
  EXPECT_TRUE(loaded.settings.AddDigit);
  EXPECT_EQ(loaded.settings.WordList, "/home/me/words.txt");
  const std::string text = *home.ReadStore();
  EXPECT_NE(text.find("\"Algorithm\"=dword:00000002\n"), std::string::npos) << text;
  // The newer values follow the placement values, so the order of the older ones is unchanged.
  EXPECT_LT(text.find("\"SizeY\""), text.find("\"PassphraseWords\"")) << text;
  EXPECT_NE(text.find("\"Separator\"=\"\"\n"), std::string::npos) << text;
}

// Saving edits the existing text rather than rebuilding it. Another program's section and an
// unknown value in our own section survive, and NumOfPass is changed where it stands, still right
// after Future.
TEST(PrefsStore, SavingKeepsOtherSectionsAndValues) {
  const ConfigHome home;
  home.WriteStore(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Someone Else]\n\"Theirs\"=dword:00000001\n\n"
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n"
      "\"Future\"=\"kept\"\n\"NumOfPass\"=dword:00000003\n");
  Prefs prefs;
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.settings.NumOfPass, 3u);
  prefs.settings.NumOfPass = 4;
  SavePrefs(prefs, TarvokVersion());
  const std::string text = *home.ReadStore();
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Someone Else]\n\"Theirs\"=dword:00000001\n"),
            std::string::npos);
  EXPECT_NE(text.find("\"Future\"=\"kept\"\n\"NumOfPass\"=dword:00000004\n"), std::string::npos);
}

// A file cut off mid-line keeps its whole lines; the damaged file is kept
// as .bad on save.
TEST(PrefsStore, AFileCutOffKeepsItsGoodLinesAndIsKeptAsBadOnSave) {
  const ConfigHome home;
  // The last line has no closing quote and no line end, so it is dropped while the complete
  // NumOfPass line before it still counts.
  const std::string damaged = PrefsStore("\"NumOfPass\"=dword:00000003\n\"Half");
  home.WriteStore(damaged);
  Prefs prefs;
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.settings.NumOfPass, 3u);
  EXPECT_EQ(prefs.settings.MinPassLen, 9u);  // the first run's
  SavePrefs(prefs, TarvokVersion());
  // The .bad copy has to match the damaged file exactly, including the broken last line that the
  // new store no longer carries.
  EXPECT_EQ(ReadText(home.BadFile()), damaged);
  EXPECT_NE(home.ReadStore()->find("\"NumOfPass\"=dword:00000003"), std::string::npos);
}

// The registry-style key path is built from the version values, so without them there is no key to
// look under. Loading then applies no first-run defaults either: NumOfPass stays at the record's
// initial 1, not the default 7 or the stored 3.
TEST(PrefsStore, WithoutAProductNameNothingIsReadOrWritten) {
  const ConfigHome home;
  const std::string stored = PrefsStore("\"NumOfPass\"=dword:00000003\n");
  home.WriteStore(stored);
  const CModuleVersion no_version_values;
  EXPECT_FALSE(PrefsKeyPath(no_version_values));
  Prefs prefs;
  LoadPrefs(prefs, no_version_values);
  EXPECT_EQ(prefs.settings.NumOfPass, 1u);  // the record's initial value
  EXPECT_EQ(SymbolSetStatesOf(prefs.settings),
            (SymbolSetStates{CheckState::Unchecked, CheckState::Unchecked, CheckState::Unchecked,
                             CheckState::Third}));  // Mode 0x88
  EXPECT_EQ(prefs.settings.Algorithm, GenerationAlgorithm::RandomCharacters);
  EXPECT_EQ(prefs.settings.Separator, "");
  prefs.settings.NumOfPass = 9;
  SavePrefs(prefs, no_version_values);
  EXPECT_EQ(home.ReadStore(), stored);
  EXPECT_EQ(*PrefsKeyPath(TarvokVersion()), "Software\\Tarvok 2.0\\Prefs");
}

TEST(PrefsStore, AnUnreadableStoreLeavesTheRecordAlone) {
  const ConfigHome home;
  // A directory in the file's place makes reading fail even for root, whom permission bits would
  // not stop.
  std::filesystem::create_directories(home.StoreFile());  // cannot be read as a file
  Prefs prefs;
  prefs.settings.NumOfPass = 33;
  LoadPrefs(prefs, TarvokVersion());
  // A failed read is not treated as a first run, which would have set 7 here.
  EXPECT_EQ(prefs.settings.NumOfPass, 33u);
  SavePrefs(prefs, TarvokVersion());  // fails silently
  EXPECT_TRUE(std::filesystem::is_directory(home.StoreFile()));
}

// The window takes a stored number only within its range rule and a text
// only up to its limit; a switch's 2 is its box's third state; a number
// that names no algorithm or capitalisation reads as the value's default.
// What the window holds is written back within the same rules.
TEST(PrefsStore, ValuesReadAndWriteWithinTheWindowsRules) {
  const ConfigHome home;
  std::string include;
  // One character more than the limit, each taking two bytes in UTF-8. The cut must count
  // characters, not bytes, so the result is 2 * kMaxSymbolText bytes long and no character is
  // split.
  for (std::size_t i = 0; i <= kMaxSymbolText; ++i) include += "\xC3\xA9";
  home.WriteStore(PrefsStore(
      "\"Mode\"=dword:00000002\n\"Algorithm\"=dword:00000003\n\"ShowHyphen\"=dword:00000002\n"
      "\"Exclude\"=\"" +
      std::string(30000, 'x') + "\"\n\"Include\"=\"" + include +
      "\"\n"
      "\"NumOfPass\"=dword:00000000\n\"MaxPassLen\"=dword:000000c8\n"
      "\"Bloom\"=dword:00000005\n\"PassphraseWords\"=dword:00000015\n"
      "\"Capitalise\"=dword:00000007\n"));
  Prefs prefs;
  LoadPrefs(prefs, TarvokVersion());
  // A reference, so the changes made through it below are what SavePrefs(prefs) writes.
  WindowSettings& settings = prefs.settings;
  EXPECT_EQ(settings.Algorithm, GenerationAlgorithm::Pronounceable);  // 3 names none
  EXPECT_EQ(settings.CapitalLetters, SetState::Allowed);
  EXPECT_EQ(settings.SmallLetters, SetState::Off);
  EXPECT_EQ(settings.Exclude, std::string(kMaxSymbolText, 'x'));
  EXPECT_EQ(settings.Include.size(), 2 * kMaxSymbolText);
  // The stored 0 is present but out of range, so it gives 1, not the first-run 7. In the same way
  // 0xc8, which is 200, gives a maximum length of 10, and 0x15, which is 21, gives 6 words.
  EXPECT_EQ(settings.NumOfPass, 1u);
  EXPECT_EQ(settings.MaxPassLen, 10u);
  EXPECT_EQ(settings.PassphraseWords, 6u);
  EXPECT_EQ(settings.Capitalise, Capitalisation::None);
  // A switch in its third state reads as false in its own field; the third state is kept beside
  // it, looked up by member pointer. Both are needed to write the 2 back on save.
  EXPECT_FALSE(settings.ShowHyphen);
  EXPECT_TRUE(settings.InThirdState(&GenerationSettings::ShowHyphen));
  // 5 is no check state, so the switch is simply off, without a third state.
  EXPECT_FALSE(settings.Bloom);
  EXPECT_FALSE(settings.InThirdState(&GenerationSettings::Bloom));

  // The range rules also apply on the way out: 500 is stored as 10, 3 as 8 and 2 words as 6, while
  // 65536 is the upper limit itself and is kept as 0x10000.
  settings.MaxPassLen = 500;  // typed and never corrected
  settings.MinPassLen = 3;
  settings.NumOfPass = 65536;
  settings.PassphraseWords = 2;
  settings.Capitalise = Capitalisation::All;
  SavePrefs(prefs, TarvokVersion());
  std::string text = *home.ReadStore();
  for (const char* line :
       {"\"Mode\"=dword:00000022\n",  // a third state of a letter set is required when
                                      // pronounceable
        "\"Algorithm\"=dword:00000001\n", "\"ShowHyphen\"=dword:00000002\n",
        "\"NumOfPass\"=dword:00010000\n", "\"MinPassLen\"=dword:00000008\n",
        "\"MaxPassLen\"=dword:0000000a\n", "\"Bloom\"=dword:00000000\n",
        "\"PassphraseWords\"=dword:00000006\n", "\"Capitalise\"=dword:00000003\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;

  // Without a checked button the window makes and stores random characters.
  settings.no_algorithm = true;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  SavePrefs(prefs, TarvokVersion());
  text = *home.ReadStore();
  EXPECT_NE(text.find("\"Mode\"=dword:00000002\n\"Algorithm\"=dword:00000000\n"), std::string::npos)
      << text;
}

// The window run as root with a settings file that links to another user's
// 0640 file (or in another user's folder) neither reads it nor overwrites it
// at exit, and copies nothing of it to a .bad file.
TEST(PrefsStore, TheWindowNeverWritesThroughAForeignLinkOrFolder) {
  namespace fs = std::filesystem;
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can give files away";
  for (const bool foreign_folder : {false, true}) {
    SCOPED_TRACE(foreign_folder ? "another user's folder" : "a link to another user's file");
    const ConfigHome home;
    // The text is deliberately not in the settings format: if it were read, it would count as a
    // damaged file and be copied to .bad on save, as in the cut-off test.
    home.WriteStore("secret of another user, not a settings file\n");
    const std::string folder = fs::path(home.StoreFile()).parent_path();
    const std::string target = folder + "/target";
    if (foreign_folder) {
      // Here only the folder changes hands. The target keeps its owner through the rename, so the
      // refusal has to come from who owns the folder.
      GiveToOtherUser(folder);
      fs::rename(home.StoreFile(), target);
    } else {
      fs::rename(home.StoreFile(), target);
      GiveToOtherUser(target);
      // Mode 0640 shuts out other ordinary users but not root, so the window cannot rely on the
      // open failing.
      fs::permissions(target, fs::perms(0640));
    }
    fs::create_symlink(target, home.StoreFile());
    ModalGuard guard;
    // Arranged before TarvokMain, which keeps control while its window is open; closing every
    // top-level window lets it go through its normal exit, where settings would be saved.
    guard.ThenRun([] {
      for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    });
    testing::internal::CaptureStderr();
    char program[] = "tarvok";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(TarvokMain(1, argv), 0);
    const std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("it is neither read nor written"), std::string::npos) << notes;
    EXPECT_EQ(ReadText(target), "secret of another user, not a settings file\n");
    EXPECT_FALSE(fs::exists(home.BadFile()));
    // symlink_status looks at the link itself and does not follow it, so this also catches a save
    // that replaced the link with a new file and left the target intact.
    EXPECT_EQ(fs::symlink_status(home.StoreFile()).type(), fs::file_type::symlink);
  }
}

}  // namespace
