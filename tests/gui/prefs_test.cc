#include "gui/rules/prefs.h"

#include <gtest/gtest.h>

#include "common/support/module_version.h"
#include "gui/rules/prefs_store.h"
#include "gui/settings/qt_check_state.h"
#include "tests/gui/config_home.h"
#include "tests/gui/tarvok_version.h"

namespace {

TEST(Prefs, ModeBitsGiveTheCheckStatesAndBack) {
  using enum CheckState;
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

// 1 stores pronounceable generation, 0 random characters, 2 passphrases,
// and any other number reads as random characters.
TEST(Prefs, TheAlgorithmIsStoredAsANumber) {
  EXPECT_EQ(StoredAlgorithm(GenerationAlgorithm::Pronounceable), 1u);
  EXPECT_EQ(StoredAlgorithm(GenerationAlgorithm::RandomCharacters), 0u);
  EXPECT_EQ(StoredAlgorithm(GenerationAlgorithm::Passphrase), 2u);
  EXPECT_EQ(AlgorithmOfStored(2), GenerationAlgorithm::Passphrase);
  for (const std::uint32_t number : {0u, 3u, 7u, 0xFFFFFFFFu})
    EXPECT_EQ(AlgorithmOfStored(number), GenerationAlgorithm::RandomCharacters) << number;
  EXPECT_EQ(AlgorithmOfStored(1), GenerationAlgorithm::Pronounceable);
}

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

TEST(PrefsStore, FirstRunGivesTheDefaultsAndKeepsThePlacement) {
  const ConfigHome home;
  Prefs prefs;
  prefs.PosX = 12;  // no stored placement: the fields keep their values
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.Mode, 0xF0u);
  EXPECT_EQ(prefs.Algorithm, GenerationAlgorithm::Pronounceable);
  EXPECT_EQ(prefs.ShowHyphen, 1u);
  EXPECT_EQ(prefs.ParanoidCheck, 1u);
  EXPECT_EQ(prefs.NumOfPass, 7u);
  EXPECT_EQ(prefs.MinPassLen, 9u);
  EXPECT_EQ(prefs.MaxPassLen, 11u);
  EXPECT_EQ(prefs.Bloom, 0u);
  EXPECT_EQ(prefs.AutoDelete, 1u);
  EXPECT_EQ(prefs.CalcQuality, 1u);
  EXPECT_EQ(prefs.ItemGoodFg, 0u);
  EXPECT_EQ(prefs.ItemUnsafeFg, MakeColourRef(160, 160, 0));
  EXPECT_EQ(prefs.ItemBadFg, MakeColourRef(160, 0, 0));
  EXPECT_EQ(prefs.FilterFile, "");
  EXPECT_EQ(prefs.PosX, 12);
  EXPECT_EQ(prefs.SizeY, 0);
  EXPECT_FALSE(home.ReadStore()) << "loading never writes";
}

TEST(PrefsStore, SavedValuesReadBackIncludingLongTextsAndNegativePlacement) {
  const ConfigHome home;
  Prefs saved;
  saved.Mode = 0x22;
  saved.Algorithm = GenerationAlgorithm::RandomCharacters;
  saved.Exclude = "\"\\ ";
  saved.Include = std::string(300, 'i');
  saved.FilterFile = "/data/" + std::string(200, 'f') + "/words.bf";
  saved.NumOfPass = 65536;
  saved.ItemGoodFg = MakeColourRef(1, 2, 3);
  saved.PosX = -1200;
  saved.PosY = 40;
  saved.SizeX = 700;
  saved.SizeY = 500;
  SavePrefs(saved, TarvokVersion());

  Prefs loaded;
  LoadPrefs(loaded, TarvokVersion());
  EXPECT_EQ(loaded.Mode, 0x22u);
  EXPECT_EQ(loaded.Algorithm, GenerationAlgorithm::RandomCharacters);
  EXPECT_EQ(loaded.Exclude, saved.Exclude);
  EXPECT_EQ(loaded.Include, saved.Include);
  EXPECT_EQ(loaded.FilterFile, saved.FilterFile);
  EXPECT_EQ(loaded.NumOfPass, 65536u);
  EXPECT_EQ(loaded.ItemGoodFg, saved.ItemGoodFg);
  EXPECT_EQ(loaded.PosX, -1200);
  EXPECT_EQ(loaded.SizeY, 500);

  const std::string text = *home.ReadStore();
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n"
                      "\"Mode\"=dword:00000022\n\"Algorithm\"=dword:00000000\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"PosX\"=dword:fffffb50\n"), std::string::npos) << text;
  EXPECT_LT(text.find("\"ItemBadFg\""), text.find("\"PosX\""));  // the values' fixed order
}

TEST(PrefsStore, MistypedAndMissingValuesReadAsDefaults) {
  const ConfigHome home;
  home.WriteStore(PrefsStore(
      "\"Mode\"=\"240\"\n"               // a text where a number belongs
      "\"NumOfPass\"=hex:05,00,00,00\n"  // binary data
      "\"MinPassLen\"=dword:00000002\n"  // read as stored; the range rule is the dialog's
      "\"Exclude\"=dword:00000001\n"     // a number where a text belongs
      "\"FilterFile\"=hex(2):2f,00,66,00,00,00\n"
      "\"PosX\"=\"10\"\n"
      "\"ItemBadFg\"=dword:00ff0000\n"));  // blue, edited by hand
  Prefs prefs;
  prefs.PosX = 33;
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.Mode, 0xF0u);
  EXPECT_EQ(prefs.NumOfPass, 7u);
  EXPECT_EQ(prefs.MinPassLen, 2u);
  EXPECT_EQ(prefs.Exclude, "");
  EXPECT_EQ(prefs.FilterFile, "/f");
  EXPECT_EQ(prefs.PosX, 33);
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
  EXPECT_EQ(prefs.Algorithm, GenerationAlgorithm::Pronounceable);
  EXPECT_EQ(prefs.NumOfPass, 3u);
  EXPECT_EQ(prefs.Exclude, "l1");
  EXPECT_EQ(prefs.PassphraseWords, 6u);
  EXPECT_EQ(prefs.Separator, "-");
  EXPECT_EQ(prefs.RandomSeparator, 0u);
  EXPECT_EQ(prefs.Capitalise, 0u);
  EXPECT_EQ(prefs.AddDigit, 0u);
  EXPECT_EQ(prefs.AddSymbol, 0u);
  EXPECT_EQ(prefs.WordList, "");

  prefs.Algorithm = GenerationAlgorithm::Passphrase;
  prefs.PassphraseWords = 9;
  prefs.Separator = "";  // no separator: kept as empty, not as the default
  prefs.Capitalise = 2;
  prefs.AddDigit = 1;
  prefs.WordList = "/home/me/words.txt";
  SavePrefs(prefs, TarvokVersion());
  Prefs loaded;
  LoadPrefs(loaded, TarvokVersion());
  EXPECT_EQ(loaded.Algorithm, GenerationAlgorithm::Passphrase);
  EXPECT_EQ(loaded.PassphraseWords, 9u);
  EXPECT_EQ(loaded.Separator, "");
  EXPECT_EQ(loaded.Capitalise, 2u);
  EXPECT_EQ(loaded.AddDigit, 1u);
  EXPECT_EQ(loaded.WordList, "/home/me/words.txt");
  const std::string text = *home.ReadStore();
  EXPECT_NE(text.find("\"Algorithm\"=dword:00000002\n"), std::string::npos) << text;
  EXPECT_LT(text.find("\"SizeY\""), text.find("\"PassphraseWords\"")) << text;
  EXPECT_NE(text.find("\"Separator\"=\"\"\n"), std::string::npos) << text;
}

TEST(PrefsStore, SavingKeepsOtherSectionsAndValues) {
  const ConfigHome home;
  home.WriteStore(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Someone Else]\n\"Theirs\"=dword:00000001\n\n"
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n"
      "\"Future\"=\"kept\"\n\"NumOfPass\"=dword:00000003\n");
  Prefs prefs;
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.NumOfPass, 3u);
  prefs.NumOfPass = 4;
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
  const std::string damaged = PrefsStore("\"NumOfPass\"=dword:00000003\n\"Half");
  home.WriteStore(damaged);
  Prefs prefs;
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.NumOfPass, 3u);
  EXPECT_EQ(prefs.MinPassLen, 9u);  // the first run's
  SavePrefs(prefs, TarvokVersion());
  EXPECT_EQ(ReadText(home.BadFile()), damaged);
  EXPECT_NE(home.ReadStore()->find("\"NumOfPass\"=dword:00000003"), std::string::npos);
}

TEST(PrefsStore, WithoutAProductNameNothingIsReadOrWritten) {
  const ConfigHome home;
  const std::string stored = PrefsStore("\"NumOfPass\"=dword:00000003\n");
  home.WriteStore(stored);
  const CModuleVersion no_version_values;
  EXPECT_FALSE(PrefsKeyPath(no_version_values));
  Prefs prefs;
  LoadPrefs(prefs, no_version_values);
  EXPECT_EQ(prefs.NumOfPass, 0u);  // the record's initial value
  EXPECT_EQ(prefs.Mode, 0x88u);
  prefs.NumOfPass = 9;
  SavePrefs(prefs, no_version_values);
  EXPECT_EQ(home.ReadStore(), stored);
  EXPECT_EQ(*PrefsKeyPath(TarvokVersion()), "Software\\Tarvok 2.0\\Prefs");
}

TEST(PrefsStore, AnUnreadableStoreLeavesTheRecordAlone) {
  const ConfigHome home;
  std::filesystem::create_directories(home.StoreFile());  // cannot be read as a file
  Prefs prefs;
  LoadPrefs(prefs, TarvokVersion());
  EXPECT_EQ(prefs.NumOfPass, 0u);
  SavePrefs(prefs, TarvokVersion());  // fails silently
  EXPECT_TRUE(std::filesystem::is_directory(home.StoreFile()));
}

}  // namespace
