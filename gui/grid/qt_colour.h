// Qt colours and colour references (0x00BBGGRR), both ways.
#pragma once

#include <QColor>

#include "common/support/colour_ref.h"

// The opaque colour of a reference; the high byte is ignored.
inline QColor ToQColor(ColourRef colour) {
  return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

// The reference of a Qt colour; its alpha is dropped.
inline ColourRef ToColourRef(const QColor& colour) {
  return MakeColourRef(colour.red(), colour.green(), colour.blue());
}
