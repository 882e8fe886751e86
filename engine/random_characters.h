// The random-character generator: every character drawn uniformly from all
// usable symbols together, the whole password drawn again until every
// required set appears in it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/random_source.h"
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

// Makes a password of exactly `length` symbols into `password` (an include
// symbol of several bytes counts as one). Returns `length`, or 0 without
// touching `password` when `mask`, `length` or the number of usable symbols
// is 0, or when the required sets cannot all appear (a required set with an
// empty list, or fewer positions than required sets). Each symbol of the usable set lists and each
// entry of the include list is drawn with the same chance.
std::uint32_t GenerateRandomCharacters(std::string& password, std::uint32_t length,
                                       SymbolSetMask mask, const SymbolLists& lists,
                                       RandomSource& random);
