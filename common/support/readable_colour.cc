/*
 * Measures the contrast of two colours from their linearised channels and, when a text colour
 * falls short of kReadableContrast, searches for the smallest shift towards black or white that
 * reaches it.
 */
#include "common/support/readable_colour.h"

#include <cmath>

namespace {

int Channel(ColourRef colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

double Linear(int channel) {
  // Channels 0 to 10 take the straight branch: 10 / 255 is about 0.039.
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// `colour` moved the share `amount` (0..1) of the way to `target`.
ColourRef Mix(ColourRef colour, ColourRef target, double amount) {
  const auto mixed = [&](int shift) {
    const double from = Channel(colour, shift);
    return static_cast<int>(std::lround(from + (Channel(target, shift) - from) * amount));
  };
  return MakeColourRef(mixed(0), mixed(8), mixed(16));
}

}  // namespace

double RelativeLuminance(ColourRef colour) {
  return 0.2126 * Linear(Channel(colour, 0)) + 0.7152 * Linear(Channel(colour, 8)) +
         0.0722 * Linear(Channel(colour, 16));
}

double ContrastRatio(ColourRef first, ColourRef second) {
  // The 0.05 keeps the divisor above zero and bounds the ratio: white on black gives 1.05 / 0.05 =
  // 21.
  const double a = RelativeLuminance(first) + 0.05;
  const double b = RelativeLuminance(second) + 0.05;
  return a > b ? a / b : b / a;
}

ColourRef ReadableOn(ColourRef colour, ColourRef background) {
  if (ContrastRatio(colour, background) >= kReadableContrast) return colour;
  constexpr ColourRef kBlack = MakeColourRef(0, 0, 0);
  constexpr ColourRef kWhite = MakeColourRef(255, 255, 255);
  // The two ratios multiply to 21, so the larger is at least about 4.58 and the full share of the
  // target passes. Grey 128 on white has about 3.95, takes black and stops at step 8 as grey 118.
  const ColourRef target =
      ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
  // The contrast grows with the share of the target: the smallest share
  // that reaches it, in steps of a hundredth.
  for (int step = 1; step <= 100; ++step) {
    const ColourRef mixed = Mix(colour, target, step / 100.0);
    if (ContrastRatio(mixed, background) >= kReadableContrast) return mixed;
  }
  return target;
}
