// The pronounceable password generator: syllables from letter units under
// pair rules, with numerals and symbols mixed in, and the hyphenated form.
#pragma once

#include <cstdint>
#include <string>

#include "engine/random_source.h"
#include "engine/symbol_lists.h"

// Makes one password of exactly `length` characters into `password` and its
// hyphenated form into `hyphenated` (both emptied first). Returns `length`, or
// 0 when nothing can be made (mask, length or draw range 0, or the one-second
// limit of the call). Uses the process-wide syllable carry-over.
std::uint32_t GeneratePronounceable(std::string& password, std::string& hyphenated,
                                    std::uint32_t length, SymbolSetMask mask,
                                    const SymbolLists& lists, RandomSource& random);
