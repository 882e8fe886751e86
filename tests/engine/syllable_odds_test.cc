// The exact odds of the syllable builder: they sum to one from every
// carry-over they lead to, and they match how often the real builder
// returns each syllable.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/syllable_odds.h"
#include "tests/engine/chi_square.h"
#include "tests/engine/reachable_carries.h"
#include "tests/engine/seeded_random.h"

namespace {

TEST(SyllableOddsTest, OutcomesAndGivingUpSumToOneFromEveryCarryOver) {
  for (std::uint32_t budget = 1; budget <= 3; ++budget) {
    const std::set<CarryIndex> carries = ReachableCarries(budget);
    for (CarryIndex carry : carries) {
      const SyllableOdds& odds = SyllableOddsFor(budget, carry);
      double sum = odds.give_up;
      for (const SyllableOutcome& outcome : odds.outcomes) {
        EXPECT_LE(outcome.text.size(), budget);
        sum += outcome.probability;
      }
      EXPECT_NEAR(sum, 1.0, 1e-12) << "budget " << budget << " carry " << carry;
    }
  }
  // A budget of one character leaves only the single-letter vowels.
  std::string texts;
  for (const SyllableOutcome& outcome : SyllableOddsFor(1, kNoCarry).outcomes)
    texts += outcome.text;
  EXPECT_EQ(texts, "aeiouy");
}

TEST(SyllableOddsTest, PredictedOddsMatchTheFrequenciesOfTheRealBuilder) {
  constexpr int kSyllables = 400000;
  // Budget 3 from no carry-over, and from a carried vowel and a carried
  // pair, which start the syllable by other rules.
  const std::uint32_t budget = 3;
  std::vector<CarryIndex> starts{kNoCarry};
  for (CarryIndex carry : ReachableCarries(budget))
    if (carry != kNoCarry && (starts.size() == 1 || carry >= kCarryPairBase))
      starts.push_back(carry);
  ASSERT_GE(starts.size(), 2u);
  SeededRandom random(33);
  for (CarryIndex start : starts) {
    std::map<std::pair<std::string, CarryIndex>, double> seen;
    std::string syllable;
    std::vector<std::uint8_t> units(budget);
    for (int i = 0; i < kSyllables; ++i) {
      SyllableCarryOver carry = CarryOfIndex(start);
      int last = 0;
      // Units as the odds name them; an empty text for giving up.
      std::string made;
      if (BuildSyllable(syllable, budget, units, last, carry, random))
        made.assign(units.begin(), units.begin() + last + 1);
      seen[{made, IndexOfCarry(carry)}] += 1;
    }
    // Outcomes expected at least 20 times each, the rest pooled.
    std::vector<double> observed, expected;
    double pooled_observed = kSyllables, pooled_expected = kSyllables;
    for (const SyllableOutcome& outcome : SyllableOddsFor(budget, start).outcomes) {
      const double count = outcome.probability * kSyllables;
      if (count < 20) continue;
      const double made = seen[{outcome.units, outcome.carry_out}];
      observed.push_back(made);
      expected.push_back(count);
      pooled_observed -= made;
      pooled_expected -= count;
    }
    observed.push_back(pooled_observed);
    expected.push_back(pooled_expected);
    ASSERT_GT(observed.size(), 20u);
    EXPECT_GT(ChiSquarePValue(observed, expected), 1e-3) << "carry " << start;
  }
}

TEST(SyllableOddsTest, CarryIndicesRoundTrip) {
  for (CarryIndex index = 0; index < kCarryIndexCount; ++index)
    EXPECT_EQ(IndexOfCarry(CarryOfIndex(index)), index);
}

}  // namespace
