// The symbol-set mask of a run and the working symbol lists that both
// generators read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// High nibble: the set must appear in every password; low nibble: the set may
// appear. A set is in use when either of its two bits is set.
using SymbolSetMask = std::uint8_t;

inline constexpr SymbolSetMask kSmallRequired = 0x10, kSmallAllowed = 0x01, kSmallBits = 0x11;
inline constexpr SymbolSetMask kCapitalRequired = 0x20, kCapitalAllowed = 0x02, kCapitalBits = 0x22;
inline constexpr SymbolSetMask kNumeralRequired = 0x40, kNumeralAllowed = 0x04, kNumeralBits = 0x44;
inline constexpr SymbolSetMask kSpecialRequired = 0x80, kSpecialAllowed = 0x08, kSpecialBits = 0x88;
inline constexpr SymbolSetMask kRequiredBits = 0xF0;

// The four symbol sets, each in its own order. Period, hyphen and comma stand
// in that order among the special symbols.
inline constexpr std::string_view kCapitalSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kSmallSymbols = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kNumeralSymbols = "0123456789";
inline constexpr std::string_view kSpecialSymbols = "!\"#$%&'()*+.-,/:;<=>?@[\\]^_`{|}~";

struct SymbolLists {
  std::string capital;  // usable capital letters, in set order
  std::string small;    // usable small letters, in set order
  std::string numeral;  // usable numerals, in set order
  std::string special;  // usable special symbols, in set order
  std::string exclude;  // the excluded symbols that belong to a set in use, as typed
  // The include text, one entry per character: a character of several bytes
  // in the system's encoding (UTF-8) is one symbol, drawn whole.
  std::vector<std::string> include;
};

struct GenerationSettings;

// Fills `lists` for a run: the usable symbols of each set in use (its set
// order, minus the excluded symbols of the sets in use), the exclude list
// and the include text split into symbols. A set that exclusion empties is
// cleared from `mask`.
enum class ListsOutcome {
  Ready,
  NoSetLeft,        // exclusion empties every set in use
  CapitalExcluded,  // every capital letter of the required set is excluded
  SmallExcluded,    // likewise the small letters,
  NumeralExcluded,  // the numerals
  SpecialExcluded,  // and the special symbols
};
// Leaves `mask` and `lists` untouched unless it returns Ready. With some set
// left, the first required set that exclusion empties is named, so that a
// password never goes without a set it must contain.
ListsOutcome PrepareSymbolLists(const GenerationSettings& settings, SymbolSetMask& mask,
                                SymbolLists& lists);
