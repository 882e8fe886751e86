// The strength estimate of a password: its length times the bits of the
// alphabet it seems to be drawn from, and the percentage and colour of the bar.
#pragma once

#include <cstdint>
#include <string_view>

// Bits of a password, from the character classes that occur in it; 0 for an
// empty text.
std::uint32_t PasswordQualityBits(std::string_view text);

// min(bits, 128) as a percentage of 128.
double QualityPercent(std::uint32_t bits);

// The bar colour for a percentage, 0x00BBGGRR: dark red at 0 %, green at 100 %.
std::uint32_t QualityColour(double percent);
