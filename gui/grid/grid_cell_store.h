// The cells of a grid: a row-major table of compact cell records, kept in
// fixed-size blocks so that appending rows never copies the whole table, and
// the text format each column gives the cells it gains.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gui/grid/grid_cell.h"

// What one cell has of its own: 32 bytes and no heap block while the cell
// shows what its data source gives it.
struct GridCellRecord {
  std::unique_ptr<std::string> text;  // own text, UTF-8; null: the data source's
  std::unique_ptr<CGridCell> object;  // a derived class's cell; null: by the data
  ColourRef text_colour = kDefaultColour;
  std::int16_t image = -1;  // index into the image list; -1: none
  std::uint16_t format = kGridDefaultFormat;
  std::uint16_t state = 0;  // GridCellState::ReadOnly; selection lives in the view
  bool own_image = false;   // `image` wins over the data source's
  bool own_colour = false;  // `text_colour` wins over the data source's
};

class GridCellStore {
 public:
  int RowCount() const { return m_rows; }
  int ColumnCount() const { return m_columns; }

  // Added cells are empty ordinary cells with their column's format;
  // shrinking drops the last rows or columns.
  void SetRowCount(int rows);
  void SetColumnCount(int columns);
  // Inserts an empty column before `column` (0..ColumnCount()), whose cells
  // take `format`; the cells from `column` on move one to the right.
  void InsertColumn(int column, int format);
  void DeleteRow(int row);
  void Clear();

  GridCellRecord& At(int row, int column) { return m_cells[Index(row, column)]; }
  const GridCellRecord& At(int row, int column) const { return m_cells[Index(row, column)]; }
  int ColumnFormat(int column) const { return m_columnFormats[column]; }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * m_columns + column;
  }
  // Rebuilds the table with `columns` columns; old column c lands at
  // new_column(c), or is dropped when that is out of range.
  template <class ColumnMap>
  void Relayout(int columns, ColumnMap new_column);

  int m_rows = 0;
  int m_columns = 0;
  std::deque<GridCellRecord> m_cells;
  std::vector<std::uint16_t> m_columnFormats;
};
