// The carry-overs the syllable builder reaches, for the tests of its odds.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "engine/syllable_odds.h"

// Every carry-over the builder can leave with `budget` when it starts from none.
inline std::set<CarryIndex> ReachableCarries(std::uint32_t budget) {
  std::set<CarryIndex> seen{kNoCarry};
  std::vector<CarryIndex> todo{kNoCarry};
  while (!todo.empty()) {
    const CarryIndex from = todo.back();
    todo.pop_back();
    for (const SyllableOutcome& outcome : SyllableOddsFor(budget, from).outcomes)
      if (seen.insert(outcome.carry_out).second) todo.push_back(outcome.carry_out);
  }
  return seen;
}
