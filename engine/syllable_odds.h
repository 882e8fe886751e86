// The exact odds of the syllable builder: for a budget and the carry-over it
// starts from, every syllable it can return with the carry-over it leaves,
// and the chance that it gives up. Summed over every way each outcome can
// arise (broken candidates, tries, attempts, units carried in and out).
// Nothing here depends on the settings, so each table is built once, on its
// first use, and kept for the process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/pronounceable.h"
#include "engine/unit_table.h"

// A carry-over as one small number: 0 for none, 1 + unit for a carried unit,
// kCarryPairBase + 34 x earlier + unit for a carried pair.
using CarryIndex = std::uint16_t;
inline constexpr CarryIndex kNoCarry = 0;
inline constexpr CarryIndex kCarryPairBase = 1 + kUnitCount;
inline constexpr CarryIndex kCarryIndexCount = kCarryPairBase + kUnitCount * kUnitCount;

CarryIndex IndexOfCarry(const SyllableCarryOver& carry);
SyllableCarryOver CarryOfIndex(CarryIndex index);

// One syllable the builder can return, with the carry-over it leaves.
struct SyllableOutcome {
  std::string text;   // its letters, small
  std::string units;  // its unit indices, one byte each
  CarryIndex carry_out = kNoCarry;
  double probability = 0.0;
};

struct SyllableOdds {
  std::vector<SyllableOutcome> outcomes;  // sorted by text
  double give_up = 0.0;                   // the builder returns false (carry-over cleared)
};

// The odds of BuildSyllable with `budget` (at least 1) from carry-over
// `start`. Budgets above kSteadyBudget share its table: their syllables are
// the same and the only difference, the limit of tries and attempts, weighs
// below 1e-18. Thread-safe; the reference stays valid for the process.
inline constexpr std::uint32_t kSteadyBudget = 48;
const SyllableOdds& SyllableOddsFor(std::uint32_t budget, CarryIndex start);
