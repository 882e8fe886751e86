// How often each letter unit is drawn: a unit is UnitDrawTable[RandomRange(0, 209)],
// so a unit listed k times has the chance k / 210.
#pragma once

#include <array>
#include <cstdint>
#include <numeric>

#include "engine/unit_table.h"

// Repeats of each unit, in the index order of UnitTable.
inline constexpr std::array<std::uint8_t, kUnitCount> kUnitDrawCounts = {
    10, 8,  12, 12, 12, 8, 8, 6, 10, 8, 8, 6, 6, 10, 10, 6, 10,  // a .. r
    8,  10, 6,  8,  8,  1, 8, 1, 1,  1, 1, 1, 2, 1,  1,  1, 1,   // s .. ck
};

inline constexpr std::size_t kUnitDrawSize = 210;
static_assert(std::accumulate(kUnitDrawCounts.begin(), kUnitDrawCounts.end(), std::size_t{0}) ==
              kUnitDrawSize);

// The unit indices in ascending order, each repeated by its count.
inline constexpr std::array<std::uint8_t, kUnitDrawSize> UnitDrawTable = [] {
  std::array<std::uint8_t, kUnitDrawSize> table{};
  std::size_t next = 0;
  for (std::size_t unit = 0; unit < kUnitCount; ++unit)
    for (std::uint8_t i = 0; i < kUnitDrawCounts[unit]; ++i)
      table[next++] = static_cast<std::uint8_t>(unit);
  return table;
}();
