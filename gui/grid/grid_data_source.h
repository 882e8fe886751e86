// The owner's side of the grid's data cells: what each cell shows, read
// straight from the owner's records, so that a large table costs no copy of
// its texts and every cell has one source of truth.
#pragma once

#include "gui/grid/grid_cell_types.h"

// Implemented by the grid's owner and set with CGridCtrl::SetDataSource.
//
// Contract:
// - The grid asks only for data rows, numbered from 0 for the first row below
//   the heading row: the owner's record index, whatever the grid's fixed rows.
//   A row the owner has nothing for (not yet filled, or a column it does not
//   serve) yields an empty GridCellData.
// - What a cell has of its own wins over the source: a text set with
//   SetItemText, an image or colour set with SetItemImage or SetItemFgColour,
//   the values of a cell object set with SetCellType.
// - The text must stay valid until the owner next changes its records; the
//   grid reads it while painting, measuring, copying or answering
//   GetItemText and never keeps it.
// - The grid does not own the source. The owner keeps it alive while it is
//   set (SetDataSource(nullptr) detaches it) and calls CGridCtrl::Refresh
//   after changing records that rows already show.
class GridDataSource {
 public:
  virtual ~GridDataSource() = default;
  virtual GridCellData CellData(int data_row, int column) const = 0;
};
