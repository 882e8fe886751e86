/*
 * Makes every random choice before any text is written, then joins the parts in one pass over the
 * words. The draws run in a fixed order: words, the word to capitalise, separators, digit, symbol.
 * A draw whose setting is off is skipped, so a source with a fixed sequence yields a phrase that
 * depends on this order.
 */
#include "engine/passphrase.h"

#include <array>
#include <stdexcept>

#include "engine/symbol_lists.h"

namespace {

constexpr std::array<char, kRandomSeparatorChoices> kSeparatorSymbols = [] {
  std::array<char, kRandomSeparatorChoices> symbols{};
  std::size_t next = 0;
  for (char symbol : kNumeralSymbols) symbols[next++] = symbol;
  for (char symbol : kSpecialSymbols) symbols[next++] = symbol;
  return symbols;
}();
// Fewer symbols would leave NUL characters at the table's end, and these could be drawn as
// separators.
static_assert(kNumeralSymbols.size() + kSpecialSymbols.size() == kRandomSeparatorChoices);

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The most words a phrase has, for the fixed-size buffers of one call.
constexpr std::size_t kMaxWords = kMaxPassphraseWords;

}  // namespace

void GeneratePassphrase(std::string& passphrase, const WordList& words,
                        const GenerationSettings& settings, RandomSource& random) {
  const std::uint32_t count = settings.PassphraseWords;
  // The upper bound keeps the fixed-size arrays below from overrunning; an empty list would wrap
  // `last_word` to the largest 32-bit value.
  if (count < kMinPassphraseWords || count > kMaxPassphraseWords || words.size() == 0)
    throw std::invalid_argument("GeneratePassphrase: settings not validated or no words");
  const auto last_word = static_cast<std::uint32_t>(words.size() - 1);
  std::array<const std::string*, kMaxWords> chosen;
  // Holds pointers into the list, not copies; the same word may be drawn twice.
  for (std::uint32_t i = 0; i < count; ++i) chosen[i] = &words[random.Range(0, last_word)];

  // No word is capitalised unless the rule says so; a boundary past the last
  // one (count + 1) holds no insertion.
  std::uint32_t capital_word = count;
  if (settings.Capitalise == Capitalisation::One) capital_word = random.Range(0, count - 1);
  std::array<char, kMaxWords> separators;
  if (settings.RandomSeparator)
    for (std::uint32_t gap = 0; gap + 1 < count; ++gap)
      separators[gap] = kSeparatorSymbols[random.Range(0, kRandomSeparatorChoices - 1)];
  char digit = 0, symbol = 0;
  // Boundaries run from 0 to count, so count + 1 never matches in insert_at.
  std::uint32_t digit_at = count + 1, symbol_at = count + 1;
  if (settings.AddDigit) {
    digit = kNumeralSymbols[random.Range(0, kNumeralSymbols.size() - 1)];
    digit_at = random.Range(0, count);
  }
  if (settings.AddSymbol) {
    symbol = kSpecialSymbols[random.Range(0, kSpecialSymbols.size() - 1)];
    symbol_at = random.Range(0, count);
  }

  passphrase.clear();
  // Boundary k stands before word k + 1 (k = 0) or right after word k.
  const auto insert_at = [&](std::uint32_t boundary) {
    if (digit_at == boundary) passphrase += digit;
    if (symbol_at == boundary) passphrase += symbol;
  };
  insert_at(0);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) {
      if (settings.RandomSeparator)
        passphrase += separators[i - 1];
      else
        passphrase += settings.Separator;
    }
    // Marks where the word begins, so capitals leave separators and inserted symbols alone.
    const std::size_t start = passphrase.size();
    passphrase += *chosen[i];
    const bool first = settings.Capitalise == Capitalisation::First || i == capital_word;
    if (settings.Capitalise == Capitalisation::All) {
      for (std::size_t k = start; k < passphrase.size(); ++k)
        passphrase[k] = Capital(passphrase[k]);
    } else if (first) {
      passphrase[start] = Capital(passphrase[start]);
    }
    // With three words, separator "-" and digit 7 at boundary 1: "one7-two-three".
    insert_at(i + 1);
  }
}
