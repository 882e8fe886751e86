// Colour references as the settings store and the engine keep them,
// 0x00BBGGRR (red in the low byte), and their conversion to Qt's colours.
#pragma once

#include <QColor>

#include <cstdint>

using ColourRef = std::uint32_t;

// Red, green and blue in 0..255, as a colour reference.
constexpr ColourRef MakeColourRef(int red, int green, int blue) {
  return static_cast<ColourRef>(red & 0xFF) | static_cast<ColourRef>(green & 0xFF) << 8 |
         static_cast<ColourRef>(blue & 0xFF) << 16;
}

// The opaque Qt colour of a reference; the high byte is ignored.
inline QColor ToQColor(ColourRef colour) {
  return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}
