// Each random-character password's own odds: the chance that the generator
// makes exactly this password under the run's settings, summed over every
// way it can arise (its length, and which slot gave each symbol when a
// symbol is in a set list and the include list, or included twice).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cover_chances.h"
#include "engine/symbol_lists.h"

class RandomCharactersOdds {
 public:
  // The prepared `lists` and reduced `mask` of a run whose lengths are
  // drawn uniformly from `min_length` to `max_length`.
  RandomCharactersOdds(const SymbolLists& lists, SymbolSetMask mask, std::uint32_t min_length,
                       std::uint32_t max_length);

  // -log2 of the chance that one password of the run is `password`;
  // infinity for one the generator cannot make.
  double OwnBits(std::string_view password) const;

 private:
  // A symbol and how many slots of each draw class carry it.
  struct Symbol {
    std::string text;
    std::array<int, kClassCount> slots{};
  };

  std::vector<Symbol> m_symbols;
  unsigned m_required = 0;  // bits of draw classes
  double m_total = 0;       // slots of one position
  std::uint32_t m_minLength, m_maxLength;
  std::vector<long double> m_accept;  // the chance that a candidate of each length is kept
};
