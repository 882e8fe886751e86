// The own odds of passwords whose symbols are each drawn on their own, a
// group and then a slot of it, until the candidate meets its rule: random
// characters under a character rule, and pronounceable passwords without
// syllables (no letter set in use). The chance that the generator makes
// exactly a password is summed over every way it can arise (its length, and
// which slots spelled it when a symbol is in several groups, entered twice,
// or when symbols of several bytes split more than one way).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/character_rule.h"
#include "engine/random_characters.h"
#include "engine/symbol_lists.h"

class SymbolDrawOdds {
 public:
  // Candidates of `rule`'s slots, one slot of group g weighing
  // `slot_weight[g]`, of a length drawn uniformly from `lengths`; a
  // candidate of lengths[i] symbols is kept when it meets the rule, and
  // `kept[i]` is the weight of all kept candidates of that length.
  SymbolDrawOdds(const CharacterRule& rule, const std::vector<long double>& slot_weight,
                 std::vector<std::uint32_t> lengths, std::vector<long double> kept);

  // -log2 of the chance that one password of the run is `password`;
  // infinity for one the generator cannot make.
  double OwnBits(std::string_view password) const;

 private:
  // A symbol and, per group that holds it, the required sets the group
  // meets and the weight of its slots of the symbol.
  struct Symbol {
    std::string text;
    std::vector<std::pair<std::uint32_t, long double>> groups;
  };

  CharacterRule m_rule;  // its sets and limits; the symbols are in m_symbols
  std::vector<Symbol> m_symbols;
  // The symbols by their first byte.
  std::array<std::vector<std::uint16_t>, 256> m_startingWith;
  std::vector<std::uint32_t> m_lengths;
  std::vector<long double> m_kept;
};

// Passwords as `draw` makes them: the length uniform over its lengths, each
// accepted slot sequence of a length equally likely.
SymbolDrawOdds CharacterDrawOdds(const CharacterDraw& draw);

// Pronounceable passwords of a mask without letters: the draw range of the
// generator, cut by the full numeral and special list lengths while it was
// summed from half and a quarter of them. nullopt for a mask with letters,
// whose syllables this does not model.
std::optional<SymbolDrawOdds> PronounceableSymbolOdds(const SymbolLists& lists, SymbolSetMask mask,
                                                      std::uint32_t min_length,
                                                      std::uint32_t max_length);
