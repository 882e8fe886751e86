#include "common/filter/bloom_sizing.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// 2^32: the first bit count the header's 32-bit field cannot hold.
constexpr double kBitCountLimit = 4294967296.0;

double OwnBits(std::uint64_t n) {
  return static_cast<double>(n) * (-7.0 / std::log(1.0 - std::exp(std::log(0.01) / 7.0)));
}

double CompatibleBits(std::uint64_t n) {
  return 5.0 / (1.0 - std::pow(0.84151068, 1.0 / static_cast<double>(n)));
}

[[noreturn]] void RefuseElementCount(std::uint64_t n, bool compatible) {
  throw std::invalid_argument(
      "Too many elements for the " + std::string(compatible ? "compatible" : "own") +
      " filter format: " + std::to_string(n) + " (at most " +
      std::to_string(compatible ? MAX_COMPATIBLE_ELEMENTS : MAX_BLOOM_ELEMENTS) + ")");
}

// Truncates toward zero; bit counts of 2^32 and more (and the infinity that
// the compatible rule reaches for huge n) are refused, never wrapped.
std::uint32_t Sized(double bits, std::uint64_t n, bool compatible) {
  if (!(bits < kBitCountLimit)) RefuseElementCount(n, compatible);
  return static_cast<std::uint32_t>(bits);
}

}  // namespace

std::uint32_t BitsForElements(std::uint64_t n) { return n == 0 ? 0 : Sized(OwnBits(n), n, false); }

std::uint32_t CompatibleBitsForElements(std::uint64_t n) {
  return n == 0 ? 0 : Sized(CompatibleBits(n), n, true);
}

void CheckElementCount(std::uint64_t n, bool compatible) {
  if (compatible)
    CompatibleBitsForElements(n);
  else
    BitsForElements(n);
}
