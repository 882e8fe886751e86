/*
 * Holds the result rows in two parallel vectors, one of records and one of the texts shown for
 * them. Texts are formatted once, when a row is added or replaced, and TextsOf must read the
 * record before it is moved away. Changes to the number of rows touch both vectors, so one index
 * serves both.
 */
#include "gui/rules/results_list.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "gui/rules/figure_texts.h"

ResultsList::ShownQuality::ShownQuality(std::optional<std::uint32_t> bits, std::string_view unit) {
  if (!bits) return;
  // Ten digits and the unit fill the 15 bytes at most.
  char* end = std::to_chars(m_text.data(), m_text.data() + m_text.size(), *bits).ptr;
  // The copy has no bound of its own. 4294967295 takes ten bytes and leaves 5 for the unit, the
  // limit that kMaxQualityUnit sets.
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
  ShownTexts texts{ShownQuality(bits, m_words.unit), ShortText(), ShortText(), ShortText()};
  if (record.Entropy) {
    // A record whose Entropy equals the last one's reuses its text. The comparison leaves out
    // m_words, so the kept text holds only for the words it was made with.
    if (record.Entropy != m_lastEntropy) {
      m_lastEntropy = record.Entropy;
      m_lastEntropyText = ShortText(::EntropyText(*record.Entropy, m_words));
    }
    texts.entropy = m_lastEntropyText;
  }
  if (record.GuessesLog2) texts.guesses = ShortText(::GuessesText(*record.GuessesLog2, m_words));
  if (record.OwnBits) texts.own_odds = ShortText(::OwnOddsText(*record.OwnBits, m_words));
  return texts;
}

void ResultsList::Append(PasswordRecord record, std::optional<std::uint32_t> bits) {
  m_shown.push_back(TextsOf(record, bits));
  m_records.push_back(std::move(record));
}

void ResultsList::Insert(std::size_t index, PasswordRecord record,
                         std::optional<std::uint32_t> bits) {
  // The index is not checked; it may be at most the number of rows, which then appends.
  const auto at = static_cast<std::ptrdiff_t>(index);
  m_shown.insert(m_shown.begin() + at, TextsOf(record, bits));
  m_records.insert(m_records.begin() + at, std::move(record));
}

void ResultsList::Replace(std::size_t index, PasswordRecord record,
                          std::optional<std::uint32_t> bits) {
  // at() throws for an index past the end, before either vector has changed.
  m_shown.at(index) = TextsOf(record, bits);
  m_records.at(index) = std::move(record);
}

void ResultsList::Erase(std::size_t index) {
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
  m_shown.erase(m_shown.begin() + static_cast<std::ptrdiff_t>(index));
}

// Blanks the shown texts only: the record keeps its figures, and entropy and own odds stay
// visible.
void ResultsList::HideRatings(std::size_t index) {
  ShownTexts& shown = m_shown.at(index);
  shown.quality = ShownQuality();
  shown.guesses = ShortText();
}

void ResultsList::Clear() {
  m_records.clear();
  m_shown.clear();
}
