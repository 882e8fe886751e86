// The rules one candidate unit of a syllable meets: whether it breaks the
// syllable, ends it, or ends it by carrying units over to the next one. The
// syllable builder and the model of its odds both judge candidates here.
#pragma once

#include <cstdint>

#include "engine/pair_table.h"
#include "engine/unit_table.h"

inline bool UnitHas(std::uint8_t unit, std::uint16_t flag) {
  return (UnitTable[unit].flags & flag) != 0;
}
inline bool IsVowelUnit(std::uint8_t unit) { return UnitHas(unit, UNIT_VOWEL); }
inline std::int64_t UnitNameLength(std::uint8_t unit) {
  return static_cast<std::int64_t>(UnitTable[unit].name.size());
}

// What becomes of a candidate. `carry` 1: the candidate itself starts the
// next syllable; 2: the unit before it and the candidate do.
struct CandidateVerdict {
  bool broken = false;
  bool more = true;  // the syllable goes on after the candidate
  std::uint8_t carry = 0;
};

// Judges candidate `u` for position `n` of a syllable whose units so far are
// units[0..n-1], with `vowels` counted so far and `left` characters of the
// budget left once `u` is placed.
inline CandidateVerdict JudgeCandidate(const std::uint8_t* units, int n, int vowels,
                                       std::int64_t left, std::uint8_t u) {
  CandidateVerdict verdict;
  verdict.broken = left < 0;
  if (n == 0) {
    if (UnitHas(u, UNIT_NO_START)) {
      verdict.broken = true;
    } else if (left == 0) {
      if (IsVowelUnit(u))
        verdict.more = false;
      else
        verdict.broken = true;
    }
    return verdict;
  }
  const std::uint8_t p = units[n - 1];
  const std::uint32_t d = PairTable[p][u];
  if ((d & PAIR_FORBIDDEN) || ((d & PAIR_SPLIT) && vowels == 0) ||
      ((d & PAIR_ENDS) && vowels == 0 && !IsVowelUnit(u)))
    verdict.broken = true;
  if (n == 1 && (d & PAIR_NO_START)) verdict.broken = true;
  if (n >= 2) {
    const std::uint8_t q = units[n - 2];
    const std::uint32_t qp = PairTable[q][p];
    if ((n == 2 && (d & PAIR_MUST_START) && UnitHas(units[0], UNIT_SEMIVOWEL)) ||
        ((d & PAIR_NO_END) && left == 0) || ((d & PAIR_SPLIT) && (qp & PAIR_NO_END)) ||
        ((d & PAIR_AFTER_VOWEL) && !IsVowelUnit(q)))
      verdict.broken = true;
    // A vowel after a consonant in a syllable that has its vowel starts the
    // next syllable, unless it closes this one at the budget's end.
    if (!verdict.broken && IsVowelUnit(u) && !(left == 0 && UnitHas(p, UNIT_CLOSING_VOWEL))) {
      if (vowels >= 2 && IsVowelUnit(p)) {
        verdict.broken = true;
      } else if (vowels >= 1 && !IsVowelUnit(p)) {
        if (qp & PAIR_NO_END) {
          verdict.broken = true;
        } else {
          verdict.carry = 1;
          verdict.more = false;
        }
      }
    }
  }
  if (!verdict.broken && verdict.more) {
    if ((d & PAIR_ENDS) || left == 0) {
      verdict.more = false;
    } else if (vowels >= 1) {
      if ((d & PAIR_MUST_START) && n >= 2 && !(vowels == 1 && IsVowelUnit(p))) {
        verdict.carry = 2;
        verdict.more = false;
      } else if (d & PAIR_SPLIT) {
        verdict.carry = 1;
        verdict.more = false;
      }
    }
  }
  return verdict;
}

// Whether an accepted candidate counts as a vowel of its syllable.
inline bool CountsAsVowel(std::uint8_t u, int n) {
  return IsVowelUnit(u) && (n > 0 || !UnitHas(u, UNIT_SEMIVOWEL));
}
