// The widest results a run announces before its first record: no record of
// many goes past them, and they are reached where the settings pin them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/generation_run.h"
#include "engine/text_symbols.h"
#include "tests/engine/run_recorder.h"

namespace {

// Runs generation over a table of settings and holds each record against the bounds its run
// announced, then computes two bounds straight from settings with no run at all. Cases() builds
// the table with Symbols(), and the first test gives each entry a fresh recorder, which collects
// both the bounds and the records that are compared. A pinned entry must also reach its length
// bound, so a bound that is merely generous fails there.
struct BoundsCase {
  const char* name;
  GenerationSettings settings;
  // Every password has the most symbols allowed.
  bool length_pinned;
};

GenerationSettings Symbols(GenerationAlgorithm algorithm, std::uint32_t min, std::uint32_t max) {
  GenerationSettings settings;
  settings.Algorithm = algorithm;
  settings.NumOfPass = 2000;
  settings.MinPassLen = min;
  settings.MaxPassLen = max;
  return settings;
}

std::vector<BoundsCase> Cases() {
  std::vector<BoundsCase> cases;
  cases.push_back({"pronounceable", Symbols(GenerationAlgorithm::Pronounceable, 9, 11), false});
  GenerationSettings numerals = Symbols(GenerationAlgorithm::Pronounceable, 4, 4);
  numerals.SpecialSymbols = SetState::Off;
  numerals.Include = "\xC3\xA9";
  cases.push_back({"pronounceable, numerals and an include symbol", numerals, true});
  // These include symbols take two and three bytes, so a password within 128 symbols can be far
  // longer in bytes; the checks therefore compare CountSymbols and not size().
  GenerationSettings wide = Symbols(GenerationAlgorithm::RandomCharacters, 4, 128);
  wide.Include = "\xC3\xA9\xE2\x82\xAC";
  cases.push_back({"random, include symbols of several bytes", wide, false});
  GenerationSettings digits = Symbols(GenerationAlgorithm::RandomCharacters, 40, 40);
  digits.SmallLetters = digits.CapitalLetters = digits.SpecialSymbols = SetState::Off;
  cases.push_back({"random numerals", digits, true});
  GenerationSettings phrase = Symbols(GenerationAlgorithm::Passphrase, 4, 4);
  cases.push_back({"passphrase", phrase, false});
  // The case above holds its own copy of the settings, so these changes reach only the next one.
  phrase.PassphraseWords = 3;
  phrase.RandomSeparator = true;
  phrase.Capitalise = Capitalisation::All;
  phrase.AddDigit = phrase.AddSymbol = true;
  cases.push_back({"passphrase, drawn separators and insertions", phrase, false});
  return cases;
}

TEST(ResultBounds, NoRecordGoesPastTheBoundsItsRunAnnounced) {
  for (const BoundsCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    RunRecorder recorder;
    FilterScreening screening(recorder);
    ASSERT_TRUE(RunGeneration(c.settings, recorder, screening));
    ASSERT_TRUE(recorder.bounds.has_value());
    const ResultBounds& bounds = *recorder.bounds;
    EXPECT_FALSE(bounds.screened);
    // In all other cases the hyphenated bound must be 0, which also forces each record's
    // Hyphenated text to be empty in the loop below.
    const bool hyphenated =
        c.settings.Algorithm == GenerationAlgorithm::Pronounceable && c.settings.ShowHyphen;
    EXPECT_EQ(bounds.hyphenated_symbols != 0, hyphenated);
    // Without this count a run that recorded nothing would pass the loop unchecked.
    ASSERT_EQ(recorder.records.size(), c.settings.NumOfPass);
    std::size_t longest = 0;
    for (std::size_t i = 0; i < recorder.records.size(); ++i) {
      const PasswordRecord& record = recorder.records[i];
      longest = std::max(longest, CountSymbols(record.Password));
      EXPECT_LE(CountSymbols(record.Password), bounds.password_symbols) << record.Password;
      EXPECT_LE(CountSymbols(record.Hyphenated), bounds.hyphenated_symbols) << record.Hyphenated;
      EXPECT_LE(recorder.bits[i], bounds.quality_bits) << record.Password;
    }
    // Word lengths and length ranges leave the longest password to chance, so equality is asked
    // only where minimum and maximum agree, as with 40 and 40.
    if (c.length_pinned) EXPECT_EQ(longest, bounds.password_symbols);
  }
}

TEST(ResultBounds, FollowTheSettingsThatNameThem) {
  GenerationSettings settings = Symbols(GenerationAlgorithm::RandomCharacters, 40, 40);
  settings.SmallLetters = settings.CapitalLetters = settings.SpecialSymbols = SetState::Off;
  SymbolLists lists;
  SymbolSetMask mask = DeriveSymbolSetMask(settings);
  ASSERT_TRUE(PrepareSymbolLists(settings, mask, lists));
  // 40 numerals: ceil(40 x log2(10)).
  EXPECT_EQ(SymbolResultBounds(settings, lists).quality_bits, 133u);

  // Six words of the built-in list, of at most 9 letters, and 5 hyphens.
  GenerationSettings phrase;
  // The rest stays at its defaults, so the expected 59 symbols depend on the default word count
  // and separator.
  phrase.Algorithm = GenerationAlgorithm::Passphrase;
  EXPECT_EQ(PassphraseResultBounds(phrase, WordList::Default()).password_symbols, 6u * 9 + 5);
}

}  // namespace
