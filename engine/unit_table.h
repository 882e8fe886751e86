// The 34 letter units of pronounceable syllables: each unit's letters and the
// flags that the syllable rules test. Units are referred to by their index.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// clang-format off
inline constexpr std::uint16_t UNIT_NO_START = 0x08;       // may not begin a syllable
inline constexpr std::uint16_t UNIT_CLOSING_VOWEL = 0x04;  // vowel that may close a syllable after a consonant
inline constexpr std::uint16_t UNIT_VOWEL = 0x02;          // counts as a vowel
inline constexpr std::uint16_t UNIT_SEMIVOWEL = 0x01;      // vowel treated as a consonant at a syllable's start
// clang-format on

struct Unit {
  std::string_view name;
  std::uint16_t flags;
};

inline constexpr std::size_t kUnitCount = 34;

inline constexpr std::array<Unit, kUnitCount> UnitTable = {{
    {"a", UNIT_VOWEL},
    {"b", 0},
    {"c", 0},
    {"d", 0},
    {"e", UNIT_CLOSING_VOWEL | UNIT_VOWEL},
    {"f", 0},
    {"g", 0},
    {"h", 0},
    {"i", UNIT_VOWEL},
    {"j", 0},
    {"k", 0},
    {"l", 0},
    {"m", 0},
    {"n", 0},
    {"o", UNIT_VOWEL},
    {"p", 0},
    {"r", 0},
    {"s", 0},
    {"t", 0},
    {"u", UNIT_VOWEL},
    {"v", 0},
    {"w", 0},
    {"x", UNIT_NO_START},
    {"y", UNIT_VOWEL | UNIT_SEMIVOWEL},
    {"z", 0},
    {"ch", 0},
    {"gh", 0},
    {"ph", 0},
    {"rh", 0},
    {"sh", 0},
    {"th", 0},
    {"wh", 0},
    {"qu", 0},
    {"ck", UNIT_NO_START},
}};
