// The random-character generator: every character drawn uniformly from all
// the symbols of a character rule, the whole password drawn again until it
// meets the rule, or, where that would take too many candidates, drawn by
// the counts of the accepted strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/character_rule.h"
#include "engine/random_source.h"
#include "engine/rule_counting.h"
#include "engine/symbol_lists.h"

// The set lists in the order the draw walks them; the include list comes
// last.
struct ListOfSet {
  SymbolSetMask bits;
  SymbolSetMask required;
  const std::string SymbolLists::*list;
};
inline constexpr std::array<ListOfSet, 4> kDrawOrder{{
    {kCapitalBits, kCapitalRequired, &SymbolLists::capital},
    {kSmallBits, kSmallRequired, &SymbolLists::small},
    {kNumeralBits, kNumeralRequired, &SymbolLists::numeral},
    {kSpecialBits, kSpecialRequired, &SymbolLists::special},
}};

// The rule of the symbol sets: one group per set in use in draw order, each
// required set its own group, then the include list, which meets none.
CharacterRule RuleOfSymbolLists(const SymbolLists& lists, SymbolSetMask mask,
                                std::uint32_t min_length, std::uint32_t max_length);

// Whether some password of `length` symbols could meet the required sets:
// every one of them has a slot, and no more are required than `length`.
bool CanMeetRequiredSets(const CharacterRule& rule, std::uint32_t length);

// Whether `password` keeps the rule's limits on runs.
bool KeepsRunLimits(const CharacterRule& rule, const std::string& password);

// One candidate after another until one meets the rule: each position one
// draw among all slots (RandomRange(1, T) walking the groups in order) and
// one inside the group. `password` is replaced. The rule must be able to
// meet its sets at `length`.
void DrawByRejection(const CharacterRule& rule, std::uint32_t length, RandomSource& random,
                     std::string& password);

// Makes a password of exactly `length` symbols into `password` (an include
// symbol of several bytes counts as one). Returns `length`, or 0 without
// touching `password` when `mask`, `length` or the number of usable symbols
// is 0, or when the required sets cannot all appear (a required set with an
// empty list, or fewer positions than required sets). Each symbol of the
// usable set lists and each entry of the include list is drawn with the
// same chance.
std::uint32_t GenerateRandomCharacters(std::string& password, std::uint32_t length,
                                       SymbolSetMask mask, const SymbolLists& lists,
                                       RandomSource& random);

// The passwords of a rule whose lengths leave some accepted string: the
// length uniform over the lengths that have one (RandomRange(min, max) when
// all do), then each accepted slot sequence of that length equally likely.
// A length whose candidates are accepted with a chance of at least 2^-16 is
// drawn by candidates; a narrower one by the counts, in bounded time.
class CharacterDraw {
 public:
  explicit CharacterDraw(CharacterRule rule);

  const CharacterRule& Rule() const { return m_rule; }
  const RuleCounts& Counts() const { return m_counts; }
  // The lengths with at least one accepted string, ascending.
  const std::vector<std::uint32_t>& Lengths() const { return m_lengths; }

  // Replaces `password` with a new one; returns its length in symbols, or
  // 0 when the rule has no length with an accepted string.
  std::uint32_t Make(std::string& password, RandomSource& random) const;

 private:
  CharacterRule m_rule;
  RuleCounts m_counts;
  std::vector<std::uint32_t> m_lengths;
  std::vector<bool> m_byCounts;  // per entry of m_lengths
};
