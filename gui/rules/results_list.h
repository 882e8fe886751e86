// The results list: the records of the passwords shown, in the order of
// their rows, which the grid shows and Export and Print read.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/password_record.h"
#include "gui/rules/figure_words.h"

// Record i is shown by data row i of the results grid: one record per row,
// so Export and Print write exactly the passwords the grid shows. A row
// below the records (the empty row of the user's-passwords mode) has none.
//
// The grid reads the texts of the rows in place: the password, the
// hyphenated form, the quality cell's "%d bits" and the entropy and guesses
// cells' texts, kept here beside each record in a few bytes rather than as a
// text of every cell. The records sit
// in a deque: appending never moves or copies the records already there, so
// a list of 65536 grows block by block without a moment at twice its size.
class ResultsList {
 public:
  // Adds a record after the last one. Its quality cell shows `bits` as
  // "%d bits" over a bar, or nothing for nullopt.
  void Append(PasswordRecord record, std::optional<std::uint32_t> bits);
  // Puts a record in before record `index` (after the last one for size()).
  void Insert(std::size_t index, PasswordRecord record, std::optional<std::uint32_t> bits);
  // Gives record `index`'s row another record.
  void Replace(std::size_t index, PasswordRecord record, std::optional<std::uint32_t> bits);
  // Record `index` and its row are gone; the later records move up with
  // their rows.
  void Erase(std::size_t index);
  // Empties the quality and guesses cells of record `index`'s row; the
  // record stays.
  void HideRatings(std::size_t index);
  void Clear();

  bool empty() const { return m_records.empty(); }
  std::size_t size() const { return m_records.size(); }
  const PasswordRecord& operator[](std::size_t index) const { return m_records[index]; }
  auto begin() const { return m_records.begin(); }
  auto end() const { return m_records.end(); }

  // The quality that record `index`'s row shows, in bits; nullopt for none.
  std::optional<std::uint32_t> ShownBits(std::size_t index) const {
    return m_shown[index].quality.Bits();
  }
  // "%d bits" of ShownBits, or empty; valid until the record changes.
  std::string_view QualityText(std::size_t index) const { return m_shown[index].quality.Text(); }
  // The record's EntropyText and GuessesText, or empty; valid until the
  // record changes.
  std::string_view EntropyText(std::size_t index) const { return m_shown[index].entropy.Text(); }
  std::string_view GuessesText(std::size_t index) const { return m_shown[index].guesses.Text(); }
  // The record's own odds, "1 in 2^44.3", or empty.
  std::string_view OwnOddsText(std::size_t index) const { return m_shown[index].own_odds.Text(); }

 private:
  // A text of at most 15 bytes, kept in place.
  class ShortText {
   public:
    ShortText() = default;
    explicit ShortText(std::string_view text);
    std::string_view Text() const { return {m_text.data(), m_length}; }

   private:
    std::array<char, 15> m_text{};
    std::uint8_t m_length = 0;
  };

  // The bits and their text "%d bits", for any 32-bit number, in 20 bytes.
  class ShownQuality {
   public:
    ShownQuality() = default;
    // `unit` has at most kMaxQualityUnit bytes.
    ShownQuality(std::optional<std::uint32_t> bits, std::string_view unit);
    std::optional<std::uint32_t> Bits() const {
      return m_length > 0 ? std::optional(m_bits) : std::nullopt;
    }
    std::string_view Text() const { return {m_text.data(), m_length}; }

   private:
    std::uint32_t m_bits = 0;
    std::array<char, 15> m_text{};
    std::uint8_t m_length = 0;  // 0: no quality shown
  };

  // The words around the figures, in the window's language.
  FigureWords m_words = WindowFigureWords();

  // What the cells beside the password show of a record.
  struct ShownTexts {
    ShownQuality quality;
    ShortText entropy;
    ShortText guesses;
    ShortText own_odds;
  };
  ShownTexts TextsOf(const PasswordRecord& record, std::optional<std::uint32_t> bits);

  std::deque<PasswordRecord> m_records;
  std::deque<ShownTexts> m_shown;  // one per record
  // The entropy text made last: a run's records all share their figure.
  std::optional<EntropyFigure> m_lastEntropy;
  ShortText m_lastEntropyText;
};
