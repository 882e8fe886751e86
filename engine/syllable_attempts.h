// The syllable builder's odds as the password checks see them. Instead of
// listing every syllable, the attempts of BuildSyllable are walked as a
// dynamic program over what its rules read (the last units, the counts of
// vowels, the characters left, the vowel-placement scan, the tries used),
// keeping of each syllable only what the checks on whole passwords read:
// its length, first units, last units, the letters an exclusion hits, its
// vowels, and the carry-over it leaves. The same walk, held to one unit
// sequence, gives the chance of one given syllable.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/syllable_odds.h"

// The units whose letters an exclusion hits, as small letters and as
// capitals: bit u for unit u.
struct ExcludedUnits {
  std::uint64_t small = 0;
  std::uint64_t capital = 0;
  auto operator<=>(const ExcludedUnits&) const = default;
};

// A unit's class as the checks on runs of three read it.
inline constexpr std::uint8_t kClassNone = 0;  // absent, or a semivowel vowel
inline constexpr std::uint8_t kClassConsonant = 1;
inline constexpr std::uint8_t kClassVowel = 2;  // a vowel that is not a semivowel

// What the password checks read of one syllable the builder returns.
struct SyllableTraits {
  std::uint8_t length = 0;       // characters
  std::uint8_t first = 0;        // its first unit
  std::uint8_t second = 0;       // 0: none; 1: a consonant; 2: a vowel
  std::uint8_t last = 0;         // its last unit
  std::uint8_t before_last = 0;  // the class of the unit before the last
  bool hits_small = false;       // a letter of it is excluded as a small letter
  bool hits_capital = false;     // ... as a capital
  bool no_real_vowel = false;    // no vowel but perhaps a leading semivowel
  bool lone_final_e = false;     // its only vowel closes it
  CarryIndex carry_out = kNoCarry;

  std::uint64_t Key() const;
  static SyllableTraits OfKey(std::uint64_t key);
};

// One call of BuildSyllable with a budget from a carry-over: the chance of
// each set of traits, and that it gives up.
struct SyllableCallOdds {
  std::vector<std::pair<SyllableTraits, double>> outcomes;
  double give_up = 0.0;
  // The chance that an attempt of the call starts from each carry-over
  // (the carry-over the attempt begins with), summed over the attempts
  // that may still return a syllable.
  std::vector<std::pair<CarryIndex, double>> attempt_starts;
};

// Budgets above this share its odds (see kSteadyBudget).
const SyllableCallOdds& SyllableCallOddsFor(std::uint32_t budget, CarryIndex start,
                                            const ExcludedUnits& excluded);

// For each carry-over of `starts`: the chance that one attempt from it
// returns exactly `units`, by the carry-over it leaves (sorted).
std::vector<std::vector<std::pair<CarryIndex, double>>> AttemptChances(
    std::uint32_t budget, std::span<const CarryIndex> starts, std::span<const std::uint8_t> units);

// The chance that the call returns exactly `units` (a syllable's unit
// indices), for each carry-over it then leaves.
std::vector<std::pair<CarryIndex, double>> SyllableChance(std::uint32_t budget, CarryIndex start,
                                                          std::span<const std::uint8_t> units);

// The unit class of `unit` for runs of three.
std::uint8_t UnitClass(std::uint8_t unit);

// The traits of the syllable of `units` (at least one) that leaves `carry_out`.
SyllableTraits TraitsOfUnits(std::span<const std::uint8_t> units, const ExcludedUnits& excluded,
                             CarryIndex carry_out);
