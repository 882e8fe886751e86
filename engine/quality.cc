#include "engine/quality.h"

#include <array>
#include <cmath>

namespace {

// Character classes by byte and the alphabet size each adds. The control
// class counts 60 and the delete byte 112: these sizes are kept as they have
// always been, since stored quality figures were made with them.
struct CharacterClass {
  unsigned first, last;  // byte range, inclusive
  std::uint32_t size;
  int id;
};

constexpr std::array<CharacterClass, 10> kClasses{{
    {0x00, 0x1F, 60, 0},
    {0x80, 0xFF, 60, 0},  // bytes above 0x7F count as control characters
    {0x41, 0x5A, 26, 1},
    {0x61, 0x7A, 26, 2},
    {0x30, 0x39, 10, 3},
    {0x20, 0x2F, 16, 4},
    {0x3A, 0x40, 17, 5},
    {0x5B, 0x60, 17, 5},
    {0x7B, 0x7E, 17, 5},
    {0x7F, 0x7F, 112, 6},
}};
constexpr int kClassCount = 7;

constexpr std::array<std::uint8_t, 256> MakeClassOfByte() {
  std::array<std::uint8_t, 256> table{};
  for (const auto& c : kClasses)
    for (unsigned b = c.first; b <= c.last; ++b) table[b] = static_cast<std::uint8_t>(c.id);
  return table;
}

constexpr std::array<std::uint32_t, kClassCount> MakeClassSizes() {
  std::array<std::uint32_t, kClassCount> sizes{};
  for (const auto& c : kClasses) sizes[c.id] = c.size;
  return sizes;
}

constexpr auto kClassOfByte = MakeClassOfByte();
constexpr auto kClassSize = MakeClassSizes();

// The bits of one symbol for each set of classes seen (bit `id` for class
// `id`): log2 of the sum of their sizes, worked out once rather than for
// every password, by the same operations.
using BitsOfClasses = std::array<double, std::size_t{1} << kClassCount>;
const BitsOfClasses kBitsOfClasses = [] {
  BitsOfClasses bits{};
  for (std::size_t seen = 1; seen < bits.size(); ++seen) {
    std::uint32_t alphabet = 0;
    for (int id = 0; id < kClassCount; ++id)
      if (seen & (std::size_t{1} << id)) alphabet += kClassSize[id];
    bits[seen] = std::log(static_cast<double>(alphabet)) / std::log(2.0);
  }
  return bits;
}();

// MulDiv: the exact quotient rounded to the nearest integer, halves away from zero.
int MulDiv(int number, int numerator, int denominator) {
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

}  // namespace

std::uint32_t PasswordQualityBits(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t seen = 0;
  for (unsigned char byte : text) seen |= std::size_t{1} << kClassOfByte[byte];
  const double bits = kBitsOfClasses[seen] * static_cast<double>(text.size());
  return static_cast<std::uint32_t>(std::ceil(bits));
}

double QualityPercent(std::uint32_t bits) {
  const std::uint32_t clamped = bits <= 128 ? bits : 128;
  return clamped * 100.0 / 128;
}

std::uint32_t QualityColour(double percent) {
  const int y = static_cast<int>(std::floor(percent + 0.5));
  const int green = MulDiv(170, y, 100);
  const int red = 170 + MulDiv(-170, y, 100);
  const int blue = MulDiv(0, y, 100);
  return static_cast<std::uint32_t>(red + 256 * green + 65536 * blue);
}
