#include "gui/grid/grid_cell_store.h"

#include <algorithm>
#include <utility>

void GridCellStore::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  const std::size_t old_size = cells_.size();
  rows_ = rows;
  cells_.resize(Index(rows, 0));
  for (std::size_t i = old_size; i < cells_.size(); ++i) {
    cells_[i].format = column_formats_[i % columns_];
  }
}

template <class ColumnMap>
void GridCellStore::Relayout(int columns, ColumnMap new_column) {
  std::deque<GridCellRecord> cells(static_cast<std::size_t>(rows_) * columns);
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const int target = new_column(column);
      if (target < columns) {
        cells[static_cast<std::size_t>(row) * columns + target] = std::move(At(row, column));
      }
    }
  }
  cells_ = std::move(cells);
  columns_ = columns;
}

void GridCellStore::SetColumnCount(int columns) {
  columns = std::max(columns, 0);
  if (columns == columns_) return;
  Relayout(columns, [](int column) { return column; });
  column_formats_.resize(columns, kGridDefaultFormat);
}

void GridCellStore::InsertColumn(int column, int format) {
  Relayout(columns_ + 1, [column](int old) { return old < column ? old : old + 1; });
  column_formats_.insert(column_formats_.begin() + column, static_cast<std::uint16_t>(format));
  for (int row = 0; row < rows_; ++row) At(row, column).format = static_cast<std::uint16_t>(format);
}

void GridCellStore::DeleteRow(int row) {
  cells_.erase(cells_.begin() + Index(row, 0), cells_.begin() + Index(row + 1, 0));
  --rows_;
}

void GridCellStore::Clear() {
  cells_.clear();
  column_formats_.clear();
  rows_ = 0;
  columns_ = 0;
}
