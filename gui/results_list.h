// The results list: the records of the passwords shown, in the order of
// their rows, which the grid shows and Export and Print read.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "engine/password_record.h"
#include "gui/grid/grid_text_source.h"
#include "gui/result_columns.h"

// Grid row r (r >= 1, below the heading row) shows record r - 1: one record
// per row, so Export and Print write exactly the passwords the grid shows.
// A row below the records (the empty row of the user's-passwords mode) has
// none.
//
// The grid reads the texts of the rows in place: the password, the
// hyphenated form and the quality cell's "%d bits", kept here beside each
// record in a few bytes rather than as a text of every cell. The records sit
// in a deque: appending never moves or copies the records already there, so
// a list of 65536 grows block by block without a moment at twice its size.
class ResultsList : public GridTextSource {
 public:
  // The first grid row that shows a record.
  static constexpr int kFirstRow = 1;

  // `columns` says which grid column shows what; it must outlive the list.
  explicit ResultsList(const ResultColumns& columns) : m_columns(columns) {}

  // Adds the record of the row after the last one that has a record. Its
  // quality cell shows `bits` as "%d bits", or nothing for nullopt.
  void Append(const PasswordRecord& record, std::optional<std::uint32_t> bits);
  // Gives the row of record `index` another record.
  void Replace(std::size_t index, const PasswordRecord& record, std::optional<std::uint32_t> bits);
  // The row of record `index` is gone; the later records move up with their
  // rows.
  void Erase(std::size_t index);
  // Empties the quality cell of record `index`'s row; the record stays.
  void HideQuality(std::size_t index);
  void Clear();

  // The index of the record grid row `row` shows; nullopt for the heading
  // row and for a row without a record (the empty row of the user's
  // passwords).
  std::optional<std::size_t> RecordOfRow(int row) const;

  bool empty() const { return m_records.empty(); }
  std::size_t size() const { return m_records.size(); }
  const PasswordRecord& operator[](std::size_t index) const { return m_records[index]; }
  auto begin() const { return m_records.begin(); }
  auto end() const { return m_records.end(); }

  // Column 0 shows the password, the hyphenated column the hyphenated form,
  // the quality column the bits.
  std::string_view CellText(int row, int column) const override;

 private:
  // "%d bits" of any 32-bit number, or empty, in 16 bytes.
  class QualityLabel {
   public:
    QualityLabel() = default;
    explicit QualityLabel(std::optional<std::uint32_t> bits);
    std::string_view Text() const { return {m_text.data(), m_length}; }

   private:
    std::array<char, 15> m_text{};
    std::uint8_t m_length = 0;
  };

  const ResultColumns& m_columns;
  std::deque<PasswordRecord> m_records;
  std::deque<QualityLabel> m_qualityLabels;  // one per record
};
