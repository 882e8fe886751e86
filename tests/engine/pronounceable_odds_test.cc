// The exact odds of pronounceable passwords: over every string the settings
// can give they sum to one, and they match how often the real generator,
// with its carry-over kept from password to password, makes each password.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/pronounceable.h"
#include "engine/pronounceable_odds.h"
#include "tests/engine/chi_square.h"
#include "tests/engine/prepared_lists.h"
#include "tests/engine/seeded_random.h"
#include "tests/engine/test_clocks.h"

namespace {

struct OddsCase {
  const char* name;
  SymbolSetMask mask;
  std::string exclude;  // small so that every string can be listed
  std::string include;
  std::uint32_t min_length, max_length;
};

// Test names show a setting by its name.
void PrintTo(const OddsCase& c, std::ostream* out) { *out << c.name; }

// Letters but a, e, s, t excluded, all numerals but 8 and 9, and all special
// symbols but four: few enough symbols that every string can be listed.
const std::string kSmall = "bcdfghijklmnopqruvwxyz";
const std::string kCapital = "BCDFGHIJKLMNOPQRUVWXYZ";
const std::string kNumerals = "01234567";
const std::string kSpecials = "\"#$'()+.-,/:;<=>?@[\\]^_`{|}~";  // leaves ! % & *

const OddsCase kCases[] = {
    {"small", kSmallRequired, kSmall, "", 4, 6},
    {"numerals", kSmallRequired | kNumeralRequired, kSmall + kNumerals, "", 4, 5},
    // Capitals a and t only; the include symbol makes room for the specials
    // in the draw range.
    {"all_sets", kSmallRequired | kCapitalRequired | kNumeralRequired | kSpecialRequired,
     kSmall + "es" + kCapital + "ES" + kNumerals + kSpecials, "@", 4, 4},
    // An include symbol that is also a letter, and one of two bytes.
    {"include", kSmallRequired | kNumeralAllowed, kSmall + kNumerals + "9", "t\xc3\xa9", 4, 5},
};

// Every string of `length` symbols over `alphabet`, each handed to `visit`.
template <typename Visit>
void EachString(const std::vector<std::string>& alphabet, std::uint32_t length, std::string& text,
                Visit&& visit) {
  if (length == 0) return visit(text);
  for (const std::string& symbol : alphabet) {
    const std::size_t size = text.size();
    text += symbol;
    EachString(alphabet, length - 1, text, visit);
    text.resize(size);
  }
}

// Every symbol the lists hold, once.
std::vector<std::string> AlphabetOf(const SymbolLists& lists) {
  std::set<std::string> alphabet(lists.include.begin(), lists.include.end());
  for (const std::string* set : {&lists.small, &lists.capital, &lists.numeral, &lists.special})
    for (char c : *set) alphabet.emplace(1, c);
  return {alphabet.begin(), alphabet.end()};
}

class PronounceableOddsSumTest : public testing::TestWithParam<OddsCase> {};

TEST_P(PronounceableOddsSumTest, ChancesOfAllStringsSumToOneAndTheEstimateIsTheirEntropy) {
  const OddsCase& c = GetParam();
  SymbolSetMask mask = c.mask;
  const SymbolLists lists = PreparedLists(mask, c.exclude, c.include);
  const PronounceableOdds odds(lists, mask, c.min_length, c.max_length);
  const std::vector<std::string> alphabet = AlphabetOf(lists);
  double sum = 0.0, entropy = 0.0;
  std::string text;
  for (std::uint32_t length = c.min_length; length <= c.max_length; ++length)
    EachString(alphabet, length, text, [&](const std::string& s) {
      const double chance = odds.Chance(s);
      sum += chance;
      if (chance > 0) entropy -= chance * std::log2(chance);
    });
  EXPECT_NEAR(sum, 1.0, 1e-9);
  // The estimate from the generator's own samples agrees with the exact sum.
  const PronounceableOdds::Estimate estimate = odds.EstimateEntropy();
  EXPECT_LT(estimate.standard_error, 0.1);
  EXPECT_NEAR(estimate.bits, entropy, 4 * estimate.standard_error);
}

INSTANTIATE_TEST_SUITE_P(Settings, PronounceableOddsSumTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OddsCase>& info) {
                           return std::string(info.param.name);
                         });

// Passwords made by the generator with its carry-over kept from one to the
// next, counted, against the model's chances: each password expected at
// least 20 times is a category, the rest are pooled.
struct FrequencyCase {
  OddsCase settings;
  int passwords;
};

void PrintTo(const FrequencyCase& c, std::ostream* out) {
  *out << c.settings.name << ", " << c.passwords << " passwords";
}

class PronounceableOddsFrequencyTest : public testing::TestWithParam<FrequencyCase> {};

TEST_P(PronounceableOddsFrequencyTest, ChancesMatchTheFrequenciesOfTheRealGenerator) {
  const FrequencyCase& sample = GetParam();
  const OddsCase& c = sample.settings;
  SymbolSetMask mask = c.mask;
  const SymbolLists lists = PreparedLists(mask, c.exclude, c.include);
  const PronounceableOdds odds(lists, mask, c.min_length, c.max_length);
  SeededRandom random(33);
  FrozenMilliseconds clock;
  SyllableCarryOver carry;
  std::map<std::string, double> seen;
  std::string password, hyphenated;
  for (int i = 0; i < sample.passwords; ++i) {
    const std::uint32_t length = random.Range(c.min_length, c.max_length);
    ASSERT_EQ(
        GeneratePronounceable(password, hyphenated, length, mask, lists, random, carry, clock),
        length);
    seen[password] += 1;
  }
  std::vector<double> observed, expected;
  double pooled_observed = sample.passwords, pooled_expected = sample.passwords;
  for (const auto& [text, count] : seen) {
    const double chance = odds.Chance(text);
    ASSERT_GT(chance, 0.0) << text;
    if (chance * sample.passwords < 20) continue;
    observed.push_back(count);
    expected.push_back(chance * sample.passwords);
    pooled_observed -= count;
    pooled_expected -= chance * sample.passwords;
  }
  observed.push_back(pooled_observed);
  expected.push_back(pooled_expected);
  EXPECT_GE(observed.size(), 100u);
  EXPECT_GT(ChiSquarePValue(observed, expected), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Settings, PronounceableOddsFrequencyTest,
                         testing::Values(FrequencyCase{kCases[1], 2'000'000},
                                         FrequencyCase{kCases[2], 1'000'000}),
                         [](const testing::TestParamInfo<FrequencyCase>& info) {
                           return std::string(info.param.settings.name);
                         });

}  // namespace
