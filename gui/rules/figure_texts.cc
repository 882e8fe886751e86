#include "gui/rules/figure_texts.h"

#include <charconv>
#include <limits>

#include "engine/generator_entropy.h"
#include "engine/guess_estimate.h"

namespace {

// `number` with one decimal and a point, whatever the user's locale.
std::string OneDecimal(double number) {
  // Room for the digits of any double, so the conversion cannot fail.
  char text[std::numeric_limits<double>::max_exponent10 + 16];
  char* end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, 1).ptr;
  return std::string(text, end);
}

}  // namespace

std::string QualityText(double quality) {
  if (quality == 0.0) return {};
  return OneDecimal(quality) + "%";
}

std::string EntropyText(const EntropyFigure& entropy, std::string_view unit) {
  return (entropy.exact ? "" : ">= ") + OneDecimal(ShownEntropyBits(entropy)) + std::string(unit);
}

std::string GuessesText(double guesses_log2, std::string_view weak) {
  return "2^" + OneDecimal(guesses_log2) + std::string(IsWeakGuess(guesses_log2) ? weak : "");
}

std::string OwnOddsText(double own_bits, std::string_view prefix) {
  return std::string(prefix) + "2^" + OneDecimal(own_bits);
}
