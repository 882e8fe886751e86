// Each random-character password's own odds: the chance that the generator
// makes exactly this password under the run's settings, summed over every
// way it can arise (its length, and which slot gave each symbol when a
// symbol is in a set list and the include list, or included twice).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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
  // The states of the required classes a candidate has met so far.
  static constexpr std::size_t kCoverStates = std::size_t{1} << kClassCount;

  // A symbol and, per draw class that has it, the required class it meets
  // (0 for none) and how many slots of the class carry it.
  struct Symbol {
    std::string text;
    std::vector<std::pair<unsigned, int>> classes;
  };

  std::vector<Symbol> m_symbols;
  // The symbols by their first byte.
  std::array<std::vector<std::uint16_t>, 256> m_startingWith;
  unsigned m_required = 0;  // bits of draw classes
  double m_total = 0;       // slots of one position
  std::uint32_t m_minLength, m_maxLength;
  std::vector<long double> m_accept;  // the chance that a candidate of each length is kept
};
