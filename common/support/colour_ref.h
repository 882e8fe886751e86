// Colour references as the settings store keeps them, 0x00BBGGRR: red in the
// low byte, then green and blue.
#pragma once

#include <cstdint>

using ColourRef = std::uint32_t;

// Red, green and blue in 0..255, as a colour reference.
constexpr ColourRef MakeColourRef(int red, int green, int blue) {
  return static_cast<ColourRef>(red & 0xFF) | static_cast<ColourRef>(green & 0xFF) << 8 |
         static_cast<ColourRef>(blue & 0xFF) << 16;
}
