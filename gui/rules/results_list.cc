#include "gui/rules/results_list.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "gui/rules/figure_texts.h"
#include "gui/rules/translated_text.h"

namespace {

constexpr char kQualityUnit[] = TRANSLATABLE("ResultsList", " bits");
constexpr char kOddsPrefix[] = TRANSLATABLE("ResultsList", "1 in ");
// Room beside "2^" and the bits of the longest password (four digits and a
// decimal) in a short text.
constexpr std::size_t kMaxOddsPrefix = 6;
// The decimal point of the window's language, as in "10.9".
constexpr char kDecimalPoint[] = TRANSLATABLE("ResultsList", ".");
constexpr char kWeakWord[] = TRANSLATABLE("ResultsList", " weak");
// The longest guesses figure, "2^128.0", leaves 8 of the cell's 15 bytes.
constexpr std::size_t kMaxWeakWord = 8;

}  // namespace

std::string ResultsList::QualityUnit() {
  std::string unit = TranslatedText("ResultsList", kQualityUnit);
  return unit.size() <= ShownQuality::kMaxUnit ? unit : kQualityUnit;
}

std::string ResultsList::OddsPrefix() {
  std::string prefix = TranslatedText("ResultsList", kOddsPrefix);
  return prefix.size() <= kMaxOddsPrefix ? prefix : kOddsPrefix;
}

std::string ResultsList::DecimalPoint() { return TranslatedText("ResultsList", kDecimalPoint); }

std::string ResultsList::WeakWord() {
  std::string word = TranslatedText("ResultsList", kWeakWord);
  return word.size() <= kMaxWeakWord ? word : kWeakWord;
}

ResultsList::ShownQuality::ShownQuality(std::optional<std::uint32_t> bits, std::string_view unit) {
  if (!bits) return;
  // Ten digits and the unit fill the 15 bytes at most.
  char* end = std::to_chars(m_text.data(), m_text.data() + m_text.size(), *bits).ptr;
  std::memcpy(end, unit.data(), unit.size());
  m_length = static_cast<std::uint8_t>(end - m_text.data() + unit.size());
  m_bits = *bits;
}

ResultsList::ShortText::ShortText(std::string_view text) {
  m_length = static_cast<std::uint8_t>(std::min(text.size(), m_text.size()));
  std::memcpy(m_text.data(), text.data(), m_length);
}

ResultsList::ShownTexts ResultsList::TextsOf(const PasswordRecord& record,
                                             std::optional<std::uint32_t> bits) {
  ShownTexts texts{ShownQuality(bits, m_unit), ShortText(), ShortText(), ShortText()};
  if (record.Entropy) {
    if (record.Entropy != m_lastEntropy) {
      m_lastEntropy = record.Entropy;
      m_lastEntropyText = ShortText(::EntropyText(*record.Entropy, m_unit, m_decimalPoint));
    }
    texts.entropy = m_lastEntropyText;
  }
  if (record.GuessesLog2)
    texts.guesses = ShortText(::GuessesText(*record.GuessesLog2, m_weak, m_decimalPoint));
  if (record.OwnBits)
    texts.own_odds = ShortText(::OwnOddsText(*record.OwnBits, m_oddsPrefix, m_decimalPoint));
  return texts;
}

void ResultsList::Append(PasswordRecord record, std::optional<std::uint32_t> bits) {
  m_shown.push_back(TextsOf(record, bits));
  m_records.push_back(std::move(record));
}

void ResultsList::Insert(std::size_t index, PasswordRecord record,
                         std::optional<std::uint32_t> bits) {
  const auto at = static_cast<std::ptrdiff_t>(index);
  m_shown.insert(m_shown.begin() + at, TextsOf(record, bits));
  m_records.insert(m_records.begin() + at, std::move(record));
}

void ResultsList::Replace(std::size_t index, PasswordRecord record,
                          std::optional<std::uint32_t> bits) {
  m_shown.at(index) = TextsOf(record, bits);
  m_records.at(index) = std::move(record);
}

void ResultsList::Erase(std::size_t index) {
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
  m_shown.erase(m_shown.begin() + static_cast<std::ptrdiff_t>(index));
}

void ResultsList::HideRatings(std::size_t index) {
  ShownTexts& shown = m_shown.at(index);
  shown.quality = ShownQuality();
  shown.guesses = ShortText();
}

void ResultsList::Clear() {
  m_records.clear();
  m_shown.clear();
}
