// Sizing rules: the bit count m of a filter for n elements in each format.
#pragma once

#include <cstdint>

// The most elements whose bit count still fits in the 32-bit field.
inline constexpr std::uint64_t MAX_BLOOM_ELEMENTS = 447'721'001;
inline constexpr std::uint64_t MAX_COMPATIBLE_ELEMENTS = 148'224'961;

// Own format, 7 hash functions, false positives 0.01:
// m = truncate(n * -7 / ln(1 - exp(ln(0.01) / 7))), about 9.593 bits per element.
// Throws std::invalid_argument when n exceeds MAX_BLOOM_ELEMENTS.
std::uint32_t BitsForElements(std::uint64_t n);

// Compatible format, 5 hash functions, false positives 0.0001:
// m = truncate(5 / (1 - 0.84151068 ^ (1 / n))), about 28.98 bits per element.
// Throws std::invalid_argument when n exceeds MAX_COMPATIBLE_ELEMENTS.
std::uint32_t CompatibleBitsForElements(std::uint64_t n);

// Throws the same std::invalid_argument as the sizing rule of the format would
// for n, so a caller can refuse an element count before it touches any file.
void CheckElementCount(std::uint64_t n, bool compatible);
