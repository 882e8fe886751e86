/*
 * Works out upper limits for the symbols, the hyphenated form and the quality bits of a run from
 * its settings and its lists or words, without drawing a password. Both functions gather the bytes
 * that can occur and the greatest length in bytes for QualityBitsBound, while the widths are
 * counted in symbols, because one symbol may take several bytes.
 */
#include "engine/result_bounds.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/quality.h"
#include "engine/spoken_names.h"
#include "engine/text_symbols.h"

namespace {

constexpr std::string_view kNumerals = "0123456789";

}  // namespace

ResultBounds SymbolResultBounds(const GenerationSettings& settings, const SymbolLists& lists) {
  ResultBounds bounds;
  const std::uint32_t length = settings.MaxPassLen;
  bounds.password_symbols = length;

  std::string bytes = lists.capital + lists.small + lists.numeral + lists.special;
  std::size_t widest_symbol = 1;  // bytes
  for (const std::string& symbol : lists.include) {
    bytes += symbol;
    widest_symbol = std::max(widest_symbol, symbol.size());
  }
  // An included symbol may be several bytes long, so the byte length assumes that the widest one
  // fills every position.
  bounds.quality_bits = QualityBitsBound(bytes, length * widest_symbol);

  if (settings.Algorithm == GenerationAlgorithm::Pronounceable && settings.ShowHyphen) {
    // A syllable is spoken as it is written; a numeral or special symbol
    // stands alone between hyphens under its name.
    std::size_t widest_part = 1;
    for (const std::string& list : {lists.numeral, lists.special})
      for (std::size_t i = 0; i < list.size(); ++i)
        widest_part = std::max(widest_part, CountSymbols(SpokenForm(list.substr(i, 1))));
    // Each part brings one hyphen except the last: 8 parts of at most 5 symbols give 8 * (5 + 1) -
    // 1 = 47.
    bounds.hyphenated_symbols = static_cast<std::uint32_t>(length * (widest_part + 1) - 1);
  }
  return bounds;
}

ResultBounds PassphraseResultBounds(const GenerationSettings& settings, const WordList& words) {
  ResultBounds bounds;
  // One of each byte that can occur: a list may hold megabytes of words.
  bool seen[256] = {};
  const auto add = [&seen](std::string_view text) {
    for (const unsigned char byte : text) seen[byte] = true;
  };
  std::size_t word_symbols = 0, word_bytes = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    word_symbols = std::max(word_symbols, CountSymbols(word));
    word_bytes = std::max(word_bytes, word.size());
    add(word);
  }
  if (settings.Capitalise != Capitalisation::None) add("A");

  // The starting values of 1 serve the random separator, which is a single one-byte numeral or
  // special symbol; a fixed separator replaces them with its own size and may be empty.
  std::size_t separator_symbols = 1, separator_bytes = 1;
  if (settings.RandomSeparator) {
    add(kNumerals);
    add(kSpecialSymbols);
  } else {
    separator_symbols = CountSymbols(settings.Separator);
    separator_bytes = settings.Separator.size();
    add(settings.Separator);
  }
  // The digit and the symbol are one byte each.
  std::size_t insertions = 0;
  if (settings.AddDigit) {
    ++insertions;
    add(kNumerals);
  }
  if (settings.AddSymbol) {
    ++insertions;
    add(kSpecialSymbols);
  }

  std::string bytes;
  for (int byte = 0; byte < 256; ++byte)
    if (seen[byte]) bytes += static_cast<char>(byte);

  const std::size_t count = settings.PassphraseWords;
  // There is one separator fewer than there are words: 4 words of up to 6 symbols, a one-symbol
  // separator, a digit and a symbol give 24 + 3 + 2 = 29. The count must be at least 1, as count -
  // 1 is unsigned.
  bounds.password_symbols = static_cast<std::uint32_t>(
      count * word_symbols + (count - 1) * separator_symbols + insertions);
  bounds.quality_bits =
      QualityBitsBound(bytes, count * word_bytes + (count - 1) * separator_bytes + insertions);
  return bounds;
}
