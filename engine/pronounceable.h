// The pronounceable password generator: syllables from letter units under
// pair rules, with numerals and symbols mixed in, and the hyphenated form.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/platform/millisecond_clock.h"
#include "engine/random_source.h"
#include "engine/symbol_lists.h"

// How a pronounceable password's draw range is cut. Each part is cut from
// its full list length, while the total uses half the numerals and a
// quarter of the specials, so the earlier sets take the larger share and
// include symbols need a long include list.
struct PronounceableDrawWeights {
  bool letters = false;
  std::int64_t letter_weight = 0;
  std::int64_t numerals = 0;
  std::int64_t specials = 0;
  std::int64_t total = 0;  // 0: nothing can be drawn
};
PronounceableDrawWeights DrawWeightsOf(SymbolSetMask mask, const SymbolLists& lists);

// Makes one password of exactly `length` characters into `password` and its
// hyphenated form into `hyphenated` (both emptied first). Returns `length`, or
// 0 when nothing can be made (mask, length or draw range 0, or the one-second
// limit of the call). Uses the process-wide syllable carry-over.
std::uint32_t GeneratePronounceable(std::string& password, std::string& hyphenated,
                                    std::uint32_t length, SymbolSetMask mask,
                                    const SymbolLists& lists, RandomSource& random);

// Units that ended one syllable early and start the next one. Count 1: the
// next syllable first tries `unit`; count 2: it starts with `earlier` and then
// tries `unit`. Kept across syllables, passwords and runs.
struct SyllableCarryOver {
  std::uint8_t count = 0;
  std::uint8_t unit = 0;
  std::uint8_t earlier = 0;
};

// The carry-over shared by every password of the process.
SyllableCarryOver& ProcessSyllableCarryOver();

// GeneratePronounceable on a given carry-over and clock; the one-second limit
// counts from the call's first reading of `clock`. On failure both texts are
// left empty.
std::uint32_t GeneratePronounceable(std::string& password, std::string& hyphenated,
                                    std::uint32_t length, SymbolSetMask mask,
                                    const SymbolLists& lists, RandomSource& random,
                                    SyllableCarryOver& carry, MillisecondClock& clock);

// Builds one syllable of at most `budget` characters into `syllable` and its
// unit indices into units[0..last]; `units` needs room for max(budget, 1)
// entries. Returns false when it gives up (the carry-over is then cleared).
// Reads and updates `carry`.
bool BuildSyllable(std::string& syllable, std::uint32_t budget, std::span<std::uint8_t> units,
                   int& last, SyllableCarryOver& carry, RandomSource& random);

// True when the vowels and consonants of one syllable's units are placed badly.
bool BadVowelPlacement(std::span<const std::uint8_t> units);

// True when the units of a password contain a forbidden pair, three vowels in
// a row led by a real (non-semivowel) vowel, or three consonants in a row.
bool HasForbiddenSequence(std::span<const std::uint8_t> units);
