// The Qt colour of a colour reference (0x00BBGGRR).
#pragma once

#include <QColor>

#include "common/support/colour_ref.h"

// The opaque colour of a reference; the high byte is ignored.
inline QColor ToQColor(ColourRef colour) {
  return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}
