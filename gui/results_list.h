// The results list: the records of the passwords shown, in the order they
// were made, which the grid shows and Export and Print read.
#pragma once

#include <deque>
#include <string_view>

#include "engine/password_record.h"
#include "gui/grid/grid_text_source.h"

// Grid row r (r >= 1, below the heading row) shows record r - 1, whose texts
// the grid reads in place. The records sit in a deque: appending never moves
// or copies the records already there, so a text the grid reads stays put,
// and a list of 65536 grows block by block without a moment at twice its
// size.
class ResultsList : public GridTextSource {
 public:
  void Append(const PasswordRecord& record) { m_records.push_back(record); }
  void Clear() { m_records.clear(); }
  bool empty() const { return m_records.empty(); }
  std::size_t size() const { return m_records.size(); }
  const PasswordRecord& operator[](std::size_t index) const { return m_records[index]; }
  auto begin() const { return m_records.begin(); }
  auto end() const { return m_records.end(); }

  // Column 0 shows the password.
  std::string_view CellText(int row, int column) const override;

 private:
  std::deque<PasswordRecord> m_records;
};
