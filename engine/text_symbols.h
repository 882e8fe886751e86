// Splitting text into symbols: a whole UTF-8 character of several bytes is
// one symbol, and so is each byte that starts no valid UTF-8 sequence, so
// every byte value is taken and no character is ever split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Bytes in the symbol at the start of `text` (non-empty): the length of a
// valid UTF-8 sequence there (no overlong forms, no surrogates, nothing above
// U+10FFFF), else 1.
std::size_t SymbolSize(std::string_view text);

std::vector<std::string> SplitSymbols(std::string_view text);
std::size_t CountSymbols(std::string_view text);
// `text` cut to at most `limit` symbols, counted as CountSymbols counts them.
std::string CutToSymbols(std::string text, std::size_t limit);

// Whether every byte above 0x7F belongs to a valid UTF-8 character.
bool IsUtf8(std::string_view text);

// Whether a symbol (as SplitSymbols cuts them) is a control character: C0
// (below 0x20), DEL, or C1 (U+0080 to U+009F).
bool IsControlSymbol(std::string_view symbol);

// Whether any symbol of `text` is a control character.
bool HasControlSymbol(std::string_view text);
