/*
 * Decides where each symbol of a text ends and builds the splitting, counting, cutting and
 * checking on that one decision. The walks drop SymbolSize bytes at a time; since that is at least
 * 1 and never more than the text holds, they end and skip no byte.
 */
#include "engine/text_symbols.h"

namespace {

bool InRange(unsigned char byte, unsigned lo, unsigned hi) { return byte >= lo && byte <= hi; }

}  // namespace

std::size_t SymbolSize(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;

  // Sequence length and the range of the second byte, which rules out
  // overlong forms, surrogates and values above U+10FFFF.
  std::size_t size;
  unsigned second_lo = 0x80, second_hi = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    size = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    size = 3;
    // E0 9F BF would spell U+07FF, which fits in two bytes, so it is refused and becomes three
    // symbols of one byte.
    if (lead == 0xE0) second_lo = 0xA0;
    if (lead == 0xED) second_hi = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    size = 4;
    if (lead == 0xF0) second_lo = 0x90;
    if (lead == 0xF4) second_hi = 0x8F;
  } else {
    return 1;
  }
  // The size is tested first, so no byte past the end is read; a character cut off by the end of
  // the text falls apart into single bytes.
  if (text.size() < size || !InRange(byte(1), second_lo, second_hi)) return 1;
  for (std::size_t i = 2; i < size; ++i)
    if (!InRange(byte(i), 0x80, 0xBF)) return 1;
  return size;
}

std::vector<std::string> SplitSymbols(std::string_view text) {
  std::vector<std::string> symbols;
  while (!text.empty()) {
    const std::size_t size = SymbolSize(text);
    symbols.emplace_back(text.substr(0, size));
    text.remove_prefix(size);
  }
  return symbols;
}

std::size_t CountSymbols(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) text.remove_prefix(SymbolSize(text));
  return count;
}

std::string CutToSymbols(std::string text, std::size_t limit) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < limit; ++count)
    at += SymbolSize(std::string_view(text).substr(at));
  // `at` is a symbol boundary within the text, so this only shortens: "aéb" with limit 2 stops at
  // byte 3.
  text.resize(at);
  return text;
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t size = SymbolSize(text);
    // ASCII symbols also have size 1, so the byte value must tell them from a stray byte.
    if (size == 1 && static_cast<unsigned char>(text[0]) >= 0x80) return false;
    text.remove_prefix(size);
  }
  return true;
}

bool IsControlSymbol(std::string_view symbol) {
  const auto lead = static_cast<unsigned char>(symbol[0]);
  if (symbol.size() == 1) return lead < 0x20 || lead == 0x7F;
  // C1 characters are encoded as C2 80 to C2 9F.
  return symbol.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(symbol[1]) <= 0x9F;
}

bool HasControlSymbol(std::string_view text) {
  while (!text.empty()) {
    const std::size_t size = SymbolSize(text);
    if (IsControlSymbol(text.substr(0, size))) return true;
    text.remove_prefix(size);
  }
  return false;
}
