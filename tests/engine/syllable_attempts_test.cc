// The builder's odds by traits agree with the odds of every single
// syllable, and the chance of one syllable agrees with its listed odds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/pronounceable.h"
#include "engine/syllable_attempts.h"
#include "engine/syllable_odds.h"
#include "engine/syllable_rules.h"
#include "tests/engine/reachable_carries.h"

namespace {

std::vector<std::uint8_t> Units(const SyllableOutcome& outcome) {
  return {outcome.units.begin(), outcome.units.end()};
}

TEST(SyllableAttemptsTest, TraitOddsAreTheSumsOfTheSyllablesOdds) {
  // Units with an "h" or a "t" excluded as small letters, "a" as a capital.
  ExcludedUnits excluded;
  for (std::uint8_t u = 0; u < kUnitCount; ++u) {
    if (UnitTable[u].name.find_first_of("ht") != std::string_view::npos)
      excluded.small |= std::uint64_t{1} << u;
    if (UnitTable[u].name.find('a') != std::string_view::npos)
      excluded.capital |= std::uint64_t{1} << u;
  }
  for (std::uint32_t budget = 1; budget <= 3; ++budget) {
    for (CarryIndex carry : ReachableCarries(budget)) {
      const SyllableOdds& listed = SyllableOddsFor(budget, carry);
      std::map<std::uint64_t, double> expected;
      for (const SyllableOutcome& o : listed.outcomes)
        expected[TraitsOfUnits(Units(o), excluded, o.carry_out).Key()] += o.probability;
      const SyllableCallOdds& call = SyllableCallOddsFor(budget, carry, excluded);
      EXPECT_NEAR(call.give_up, listed.give_up, 1e-13);
      std::map<std::uint64_t, double> got;
      for (const auto& [traits, p] : call.outcomes) got[traits.Key()] += p;
      ASSERT_EQ(got.size(), expected.size()) << "budget " << budget << " carry " << carry;
      for (const auto& [key, p] : expected) EXPECT_NEAR(got[key], p, 1e-13);
      // Each syllable's own chance, by carry-over left.
      for (const SyllableOutcome& o : listed.outcomes) {
        double chance = 0;
        for (const auto& [out, p] : SyllableChance(budget, carry, Units(o)))
          if (out == o.carry_out) chance = p;
        EXPECT_NEAR(chance, o.probability, 1e-13) << o.text;
      }
    }
  }
}

}  // namespace
