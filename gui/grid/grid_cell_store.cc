/*
 * Resizes and reshapes the cell table, keeping rows times columns records and one format per
 * column. Row changes work in place, but a column change shifts every later index, so Relayout
 * moves the records into a new table.
 */
#include "gui/grid/grid_cell_store.h"

#include <algorithm>
#include <utility>

void GridCellStore::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  const std::size_t old_size = m_cells.size();
  m_rows = rows;
  m_cells.resize(Index(rows, 0));
  for (std::size_t i = old_size; i < m_cells.size(); ++i) {
    // With 3 columns, cell 7 is in column 1. Without columns the loop never runs.
    m_cells[i].format = m_columnFormats[i % m_columns];
  }
}

template <class ColumnMap>
void GridCellStore::Relayout(int columns, ColumnMap new_column) {
  std::deque<GridCellRecord> cells(static_cast<std::size_t>(m_rows) * columns);
  for (int row = 0; row < m_rows; ++row) {
    for (int column = 0; column < m_columns; ++column) {
      const int target = new_column(column);
      // Only the upper bound is tested; new_column must not return a negative number.
      if (target < columns) {
        cells[static_cast<std::size_t>(row) * columns + target] = std::move(At(row, column));
      }
    }
  }
  m_cells = std::move(cells);
  // At reads the old table through m_columns, so this changes last.
  m_columns = columns;
}

void GridCellStore::SetColumnCount(int columns) {
  columns = std::max(columns, 0);
  if (columns == m_columns) return;
  Relayout(columns, [](int column) { return column; });
  m_columnFormats.resize(columns, kGridDefaultFormat);
}

void GridCellStore::InsertColumn(int column, int format) {
  // Inserting at 1 sends columns 0, 1, 2 to 0, 2, 3.
  Relayout(m_columns + 1, [column](int old) { return old < column ? old : old + 1; });
  m_columnFormats.insert(m_columnFormats.begin() + column, static_cast<std::uint16_t>(format));
  for (int row = 0; row < m_rows; ++row)
    At(row, column).format = static_cast<std::uint16_t>(format);
}

void GridCellStore::DeleteRow(int row) {
  m_cells.erase(m_cells.begin() + Index(row, 0), m_cells.begin() + Index(row + 1, 0));
  --m_rows;
}

void GridCellStore::Clear() {
  m_cells.clear();
  m_columnFormats.clear();
  m_rows = 0;
  m_columns = 0;
}
