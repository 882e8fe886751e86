/*
 * Parses one corpus line into a key kind, a 64-bit prefix and an optional count, and recognises
 * range files by their names. The number of leading hexadecimal digits decides the kind, and only
 * the first 16 digits of the hash are kept.
 */
#include "mossel/hash_lines.h"

#include <array>

namespace {

constexpr std::uint8_t kNotHex = 0xFF;

constexpr std::array<std::uint8_t, 256> kHexValue = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotHex);
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 6; ++i) {
    table['a' + i] = static_cast<std::uint8_t>(10 + i);
    table['A' + i] = static_cast<std::uint8_t>(10 + i);
  }
  return table;
}();

// A plain char may be negative; the cast keeps the index within 0 to 255.
std::uint8_t hex_value(char c) { return kHexValue[static_cast<unsigned char>(c)]; }

constexpr std::size_t kRangeDigits = 5;
constexpr std::size_t kSha1Digits = 40;
constexpr std::size_t kNtlmDigits = 32;

}  // namespace

std::string_view range_prefix_of(std::string_view file_name) {
  const std::string_view stem = file_name.substr(0, file_name.find('.'));
  if (stem.size() != kRangeDigits) return {};
  for (const char c : stem)
    if (hex_value(c) == kNotHex) return {};
  return stem;
}

const char* parse_hash_line(std::string_view text, std::string_view range, HashLine& line) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  std::size_t digits = 0;
  while (digits < text.size() && hex_value(text[digits]) != kNotHex) ++digits;
  const std::size_t hash_digits = digits + (range.empty() ? 0 : kRangeDigits);
  // A range file may also hold whole hashes: 35 or 27 digits get the range put before them, while
  // 40 or 32 are taken as they stand.
  const bool prefixed = !range.empty() && (digits == kSha1Digits - kRangeDigits ||
                                           digits == kNtlmDigits - kRangeDigits);
  if (!prefixed && digits != kSha1Digits && digits != kNtlmDigits)
    return "not a hash of 40 (SHA-1) or 32 (NTLM) hexadecimal digits";
  line.kind = (prefixed ? hash_digits : digits) == kSha1Digits ? KeyKind::Sha1 : KeyKind::Ntlm;

  std::uint64_t prefix = 0;
  std::size_t taken = 0;
  for (const char c : range.substr(0, prefixed ? kRangeDigits : 0)) {
    prefix = prefix << 4 | hex_value(c);
    ++taken;
  }
  // Sixteen digits fill the 64 bits: 11 from the line after a range's five, else 16. The length
  // check above guarantees at least 27, so the index stays inside the text.
  for (std::size_t i = 0; taken < 16; ++i, ++taken) prefix = prefix << 4 | hex_value(text[i]);
  line.prefix = prefix;

  const std::string_view rest = text.substr(digits);
  line.counted = !rest.empty();
  line.count = 0;
  if (rest.empty()) return nullptr;
  if (rest.front() != ':' || rest.size() == 1)
    return "the hash is followed by neither ':count' nor the line's end";
  for (const char c : rest.substr(1)) {
    if (c < '0' || c > '9') return "the count is no decimal number";
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, as the product could wrap. With 1844674407370955161 so far, a
    // further 5 gives exactly UINT64_MAX and passes; a 6 is refused.
    if (line.count > (UINT64_MAX - digit) / 10) return "the count does not fit in 64 bits";
    line.count = line.count * 10 + digit;
  }
  return nullptr;
}
