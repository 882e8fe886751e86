#include "gui/rules/figure_words.h"

#include "gui/rules/translated_text.h"

namespace {

// Translated in the context of the grid's list, which showed them first.
constexpr char kContext[] = "ResultsList";
constexpr char kQualityUnit[] = TRANSLATABLE("ResultsList", " bits");
constexpr char kDecimalPoint[] = TRANSLATABLE("ResultsList", ".");
constexpr char kOddsPrefix[] = TRANSLATABLE("ResultsList", "1 in ");
constexpr char kWeakWord[] = TRANSLATABLE("ResultsList", " weak");
// Room beside "2^" and the bits of the longest password (four digits and a
// decimal) in a short text.
constexpr std::size_t kMaxOddsPrefix = 6;
// The longest guesses figure, "2^128.0", leaves 8 of a short text's 15 bytes.
constexpr std::size_t kMaxWeakWord = 8;

// The translation of `text`, or `text` itself when the translation is
// longer than `most` bytes.
std::string Translated(const char* text, std::size_t most) {
  std::string translated = TranslatedText(kContext, text);
  return translated.size() <= most ? translated : text;
}

}  // namespace

FigureWords WindowFigureWords() {
  return FigureWords{Translated(kQualityUnit, kMaxQualityUnit),
                     TranslatedText(kContext, kDecimalPoint),
                     Translated(kOddsPrefix, kMaxOddsPrefix), Translated(kWeakWord, kMaxWeakWord)};
}
