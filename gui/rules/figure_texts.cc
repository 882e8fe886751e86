/*
 * Formats a record's figures as short display strings. Each function passes its number through
 * OneDecimal for the digits and then adds the words of FigureWords around it, so the decimal point
 * is handled in one place. No state is kept between calls.
 */
#include "gui/rules/figure_texts.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "engine/generator_entropy.h"
#include "engine/guess_estimate.h"

namespace {

// `number` with one decimal after `decimal_point`, whatever the C
// library's locale.
std::string OneDecimal(double number, std::string_view decimal_point) {
  // Room for the digits of any double, so the conversion cannot fail.
  char text[std::numeric_limits<double>::max_exponent10 + 16];
  char* end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, 1).ptr;
  std::string shown(text, end);
  // For a finite number the point is the second character from the end: "12.5" has size 4, so
  // position 2 is replaced. The replacement may be longer than one byte.
  shown.replace(shown.size() - 2, 1, decimal_point);
  return shown;
}

}  // namespace

std::string QualityText(double quality, const FigureWords& words) {
  if (quality == 0.0) return {};
  return OneDecimal(quality, words.decimal_point) + "%";
}

std::string EntropyText(const EntropyFigure& entropy, const FigureWords& words) {
  return (entropy.exact ? "" : ">= ") + OneDecimal(ShownEntropyBits(entropy), words.decimal_point) +
         words.unit;
}

std::string GuessesText(double guesses_log2, const FigureWords& words) {
  return "2^" + OneDecimal(guesses_log2, words.decimal_point) +
         (IsWeakGuess(guesses_log2) ? words.weak : "");
}

std::string OwnOddsText(double own_bits, const FigureWords& words) {
  return words.odds_prefix + "2^" + OneDecimal(own_bits, words.decimal_point);
}
