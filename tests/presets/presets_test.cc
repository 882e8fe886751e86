// Presets in the settings store: what is written reads back the same, a
// damaged section is left out with a note and never hides the others, and
// the store's other sections survive every change.
#include "presets/presets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"
#include "tests/helpers/test_names.h"

namespace {

// Each preset is a section directly below this key, with the preset's name as the last part. The
// Prefs and Other sections used further down lie outside it.
constexpr char kKey[] = "HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets";

// Settings with every value away from its default.
GenerationSettings Unusual() {
  GenerationSettings s;
  s.Algorithm = GenerationAlgorithm::Passphrase;
  s.NumOfPass = 65536;
  s.MinPassLen = 4;
  s.MaxPassLen = 128;
  s.SmallLetters = SetState::Allowed;
  s.CapitalLetters = SetState::Off;
  s.Numerals = SetState::Allowed;
  s.SpecialSymbols = SetState::Off;
  // The quote and the backslash have a meaning in the store's quoted values, so they come back
  // unchanged only if writing escapes them and reading undoes it.
  s.Exclude = "0O\"\\]";
  // Two symbols outside ASCII, é and €, which take two and three bytes in UTF-8.
  s.Include = "\xC3\xA9\xE2\x82\xAC";
  s.ShowHyphen = false;
  s.Bloom = true;
  s.FilterFile = "/data/words [1].bf";
  s.ParanoidCheck = true;
  s.CalcQuality = false;
  s.PassphraseWords = 20;
  s.Separator = " + ";
  s.RandomSeparator = true;
  s.Capitalise = Capitalisation::One;
  s.WordList = "/data/w\xC3\xB6rter.txt";
  s.AddDigit = true;
  s.AddSymbol = true;
  s.Site = "https://www.chase.com/";
  s.Rules = "minlength: 8; required: [!#$%+/=@~]; required: [\"\\]];";
  return s;
}

// A text that does not parse fails the expectation but still gives an empty list, so the caller's
// own checks run and no empty optional is dereferenced.
std::vector<Preset> Read(const std::string& text, std::vector<std::string>& notes) {
  const std::optional<RegistryDocument> document = RegistryDocument::Parse(text);
  EXPECT_TRUE(document.has_value());
  return document ? ReadPresets(*document, kKey, notes) : std::vector<Preset>{};
}

// Name and values go in unescaped, so the caller has to write the file's syntax itself and can
// also break it on purpose. Empty values leave a header followed by a blank line.
std::string Section(const std::string& name, const std::string& values) {
  return "[" + std::string(kKey) + "\\" + name + "]\n" + values + "\n";
}

TEST(Presets, WrittenSettingsReadBackTheSameSortedByName) {
  RegistryDocument document;
  // The names are written against their sorted order, so the order checked below cannot simply be
  // the order of writing.
  WritePreset(document, kKey, {"zeta", GenerationSettings{}});
  WritePreset(document, kKey, {"Bank & Co", Unusual()});
  std::vector<std::string> notes;
  const std::vector<Preset> presets = Read(document.Text(), notes);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[0].name, "Bank & Co");
  EXPECT_EQ(presets[0].settings, Unusual());
  EXPECT_EQ(presets[1].name, "zeta");
  EXPECT_EQ(presets[1].settings, GenerationSettings{});
}

TEST(Presets, SavingUnderAnExistingNameReplacesItsValues) {
  RegistryDocument document;
  WritePreset(document, kKey, {"Bank", Unusual()});
  // This name differs from the first only in case and so means the same preset. The later spelling
  // is kept, and none of the unusual values may shine through.
  WritePreset(document, kKey, {"BANK", GenerationSettings{}});
  std::vector<std::string> notes;
  const std::vector<Preset> presets = Read(document.Text(), notes);
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets[0].name, "BANK");
  EXPECT_EQ(presets[0].settings, GenerationSettings{});
  // The lookup ignores case but compares whole names: "bank" finds BANK, while "bank2" finds
  // nothing.
  EXPECT_NE(FindPreset(presets, "bank"), nullptr);
  EXPECT_EQ(FindPreset(presets, "bank2"), nullptr);
}

TEST(Presets, AMissingValueKeepsItsDefault) {
  std::vector<std::string> notes;
  // The digits after dword: are hexadecimal, so 0000000c is the 12 expected below. All other
  // values are absent from the section and have to equal those of a fresh GenerationSettings.
  const std::vector<Preset> presets = Read(Section("Old", "\"NumOfPass\"=dword:0000000c"), notes);
  ASSERT_EQ(presets.size(), 1u);
  GenerationSettings expected;
  expected.NumOfPass = 12;
  EXPECT_EQ(presets[0].settings, expected);
}

// One way to damage a preset: the values become the body of the section Broken, and the note is
// text that the reader's message has to contain.
struct DamageCase {
  const char* name;
  const char* values;
  const char* note;  // a part of the note
};

class DamagedPreset : public testing::TestWithParam<DamageCase> {};

// A damaged value costs the whole preset, unlike a missing one, which falls back to its default.
// The single note must name both the preset and the cause.
TEST_P(DamagedPreset, IsSkippedWithANoteAndTheOthersStillLoad) {
  const DamageCase& c = GetParam();
  std::vector<std::string> notes;
  const std::vector<Preset> presets =
      Read(Section("Good", "\"NumOfPass\"=dword:00000003") + Section("Broken", c.values), notes);
  ASSERT_EQ(presets.size(), 1u) << c.name;
  EXPECT_EQ(presets[0].name, "Good");
  ASSERT_EQ(notes.size(), 1u) << c.name;
  EXPECT_NE(notes[0].find("preset \"Broken\" skipped"), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
}

// The separator has 9 characters, one over the limit of 8, and the crossed lengths are 0x14 = 20
// and 0x0a = 10. The included symbols hold a backslash and an n, which become a control character
// only when the value is unescaped; the other two control character cases hold a raw tab.
constexpr DamageCase kDamages[] = {
    {"a count of 0", "\"NumOfPass\"=dword:00000000", "\"NumOfPass\" is 0"},
    {"an unknown algorithm", "\"Algorithm\"=dword:00000007", "\"Algorithm\""},
    {"a set state of 3", "\"Numerals\"=dword:00000003", "\"Numerals\""},
    {"a number as text", "\"MinPassLen\"=\"9\"", "is not a number"},
    {"a text as number", "\"Exclude\"=dword:00000001", "is not a text"},
    {"a long separator", "\"Separator\"=\"123456789\"", "longer than 8"},
    {"a control character", "\"Include\"=\"a\\nb\"", "\"Include\" is refused: Control characters"},
    {"an excluded control character", "\"Exclude\"=\"a\tb\"",
     "\"Exclude\" is refused: Control characters cannot be used as symbols"},
    {"a rule with a control character", "\"Rules\"=\"minlength: 8;\tmaxlength: 9\"", "\"Rules\""},
    {"lengths crossed", "\"MinPassLen\"=dword:00000014\n\"MaxPassLen\"=dword:0000000a",
     "minimum length is above"},
};
INSTANTIATE_TEST_SUITE_P(Sections, DamagedPreset, testing::ValuesIn(kDamages), ByParamName());

TEST(Presets, ASectionThatNamesNoPresetIsSkippedWithANote) {
  std::vector<std::string> notes;
  // The first name would reach one level deeper than a preset, and the second starts with a space;
  // each gets a note. The Prefs section is not below kKey, so it yields neither a preset nor a
  // third note, although it holds a value that presets use too.
  const std::vector<Preset> presets =
      Read(Section("Sub\\Key", "") + Section(" padded", "") +
               "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n\"NumOfPass\"=dword:00000007\n",
           notes);
  EXPECT_TRUE(presets.empty());
  EXPECT_EQ(notes.size(), 2u);
}

TEST(Presets, NamesMustFitTheSectionKey) {
  EXPECT_EQ(PresetNameProblem("Bank: 16 chars, no symbols"), std::nullopt);
  // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
  // the b of "bung" is one.
  EXPECT_EQ(PresetNameProblem("\xC3\x9C"
                              "bung"),
            std::nullopt);
  // Backslashes and brackets are part of the syntax of a section header, and the byte 0xFF never
  // occurs in UTF-8. The long name is built from kMaxPresetName, so it stays one over the limit if
  // that changes.
  for (const std::string& bad :
       std::vector<std::string>{"", "   ", "a\\b", "[a]", "tab\there", " lead", "trail ",
                                std::string(kMaxPresetName + 1, 'x'), std::string("\xFF")})
    EXPECT_NE(PresetNameProblem(bad), std::nullopt) << bad;
}

// Gives each test a temporary folder of its own, in which registry.reg is missing until something
// writes it. Each call of Store() makes a new store on the same path.
class PresetFile : public testing::Test {
 protected:
  std::string File() const { return dir.File("registry.reg"); }
  PresetStore Store() const { return PresetStore(RegistryStore(File()), kKey); }
  TempDir dir;
};

TEST_F(PresetFile, ChangesKeepTheOtherSectionsOfTheFile) {
  const std::string prefs =
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n\"NumOfPass\"=dword:00000009\n";
  const std::string other = "[HKEY_CURRENT_USER\\Software\\Other]\n\"Kept\"=\"yes\"\n";
  WriteText(dir, "registry.reg", "Windows Registry Editor Version 5.00\n\n" + prefs + "\n" + other);
  const PresetStore store = Store();
  store.Save({"Bank", Unusual()});
  store.Save({"Mail", GenerationSettings{}});
  // The preset was saved as "Bank", so the old name is found whatever its case, and the settings
  // must move along with the new name.
  store.Rename("bank", "Bank (old)");
  store.Remove("Mail");

  std::vector<std::string> notes;
  const std::vector<Preset> presets = store.Load(notes);
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets[0].name, "Bank (old)");
  EXPECT_EQ(presets[0].settings, Unusual());
  // The foreign sections are looked for as text, so they must survive character for character and
  // not just with equal values. Nothing else in the file contains "Mail", so its absence shows
  // that the removed section is gone.
  const std::string text = ReadText(File());
  EXPECT_NE(text.find(prefs), std::string::npos) << text;
  EXPECT_NE(text.find(other), std::string::npos) << text;
  EXPECT_EQ(text.find("Mail"), std::string::npos) << text;
}

TEST_F(PresetFile, ABadLineHidesNoOtherPresetAndIsNamed) {
  std::vector<std::string> notes;
  EXPECT_TRUE(Store().Load(notes).empty());  // no file: nothing to say
  EXPECT_TRUE(notes.empty());
  // Lines count from 1: the version line, a blank one, the header of One and its empty values come
  // first, which makes the bad line number 5.
  WriteText(dir, "registry.reg",
            "Windows Registry Editor Version 5.00\n\n" + Section("One", "") +
                "not a settings line\n" + Section("Two", ""));
  // The bad line stands inside the section One, yet One still loads: a line outside the syntax
  // costs only itself and a note.
  const std::vector<Preset> presets = Store().Load(notes);
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[1].name, "Two");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("line 5 is not in the settings syntax"), std::string::npos) << notes[0];
}

// The window's preset commands keep every preset of a file over a MiB: the
// file is read whole, never cut (1,800 presets once became 1,691).
TEST_F(PresetFile, CommandsKeepEveryPresetOfALargeFile) {
  RegistryDocument document;
  for (int i = 0; i < 1800; ++i) WritePreset(document, kKey, {"P" + std::to_string(i), Unusual()});
  // The test means something only above 2^20 = 1,048,576 bytes, about 583 for each of the 1800
  // presets. If shorter settings ever bring the file below that, it stops here.
  ASSERT_GT(document.Text().size(), std::size_t{1} << 20);
  WriteText(dir, "registry.reg", document.Text());
  const PresetStore store = Store();
  store.Save({"Added", GenerationSettings{}});
  store.Rename("P0", "Renamed");
  store.Remove("P1");
  std::vector<std::string> notes;
  const std::vector<Preset> presets = store.Load(notes);
  EXPECT_TRUE(notes.empty());
  // One preset added and one removed leave 1800 + 1 - 1, and the rename does not change the count.
  EXPECT_EQ(presets.size(), 1800u);
  ASSERT_NE(FindPreset(presets, "P1799"), nullptr);
  EXPECT_EQ(FindPreset(presets, "P1799")->settings, Unusual());
  EXPECT_NE(FindPreset(presets, "Renamed"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(File() + ".bad"));
}

}  // namespace
