// The own odds of passwords whose symbols are each drawn on their own, a
// kind of list and then a symbol of it, until the candidate holds every
// required set: random characters, and pronounceable passwords without
// syllables (no letter set in use). The chance that the generator makes
// exactly a password under the run's settings is summed over every way it
// can arise (its length, and which list gave each symbol when a symbol is in
// a set list and the include list, or included twice).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cover_chances.h"
#include "engine/symbol_lists.h"

class SymbolDrawOdds {
 public:
  // The prepared `lists` and reduced `mask` of a run whose lengths are
  // drawn uniformly from `min_length` to `max_length`; `draws[c]` is how
  // many of the equally likely values of the kind draw pick draw class c,
  // whose list then gives a symbol uniformly.
  SymbolDrawOdds(const SymbolLists& lists, SymbolSetMask mask, std::uint32_t min_length,
                 std::uint32_t max_length, const std::array<double, kClassCount>& draws);

  // -log2 of the chance that one password of the run is `password`;
  // infinity for one the generator cannot make.
  double OwnBits(std::string_view password) const;

 private:
  // The states of the required classes a candidate has met so far.
  static constexpr std::size_t kCoverStates = std::size_t{1} << kClassCount;

  // A symbol and, per draw class that has it, the required class it meets
  // (0 for none) and the chance that one draw gives it from that class.
  struct Symbol {
    std::string text;
    std::vector<std::pair<unsigned, long double>> classes;
  };

  std::vector<Symbol> m_symbols;
  // The symbols by their first byte.
  std::array<std::vector<std::uint16_t>, 256> m_startingWith;
  unsigned m_required = 0;  // bits of draw classes
  std::uint32_t m_minLength, m_maxLength;
  std::vector<long double> m_accept;  // the chance that a candidate of each length is kept
};

// Random characters: every symbol of the usable lists and every include
// entry is one of the equally likely slots of a position.
SymbolDrawOdds RandomCharactersOdds(const SymbolLists& lists, SymbolSetMask mask,
                                    std::uint32_t min_length, std::uint32_t max_length);

// Pronounceable passwords of a mask without letters: the draw range of the
// generator, cut by the full numeral and special list lengths while it was
// summed from half and a quarter of them. nullopt for a mask with letters,
// whose syllables this does not model.
std::optional<SymbolDrawOdds> PronounceableSymbolOdds(const SymbolLists& lists, SymbolSetMask mask,
                                                      std::uint32_t min_length,
                                                      std::uint32_t max_length);
