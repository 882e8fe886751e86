// Text colours that stay readable on the background they are drawn on, a
// light or a dark one: contrast as the ratio of relative luminances.
#pragma once

#include "common/support/colour_ref.h"

// The contrast that text needs on its background.
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of `colour`, 0 (black) to 1 (white).
double RelativeLuminance(ColourRef colour);

// The contrast of two colours, 1 (the same) to 21 (black on white).
double ContrastRatio(ColourRef first, ColourRef second);

// `colour` itself when it reaches kReadableContrast on `background`, else
// the nearest mix of it with black or white (whichever the background sets
// off more) that does: the hue stays as far as it can.
ColourRef ReadableOn(ColourRef colour, ColourRef background);
