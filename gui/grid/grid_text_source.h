// The owner's side of the grid's data cells: texts read straight from the
// owner's records, so that a large table costs no copy of its texts.
#pragma once

#include <string_view>

// Implemented by the grid's owner and set with CGridCtrl::SetTextSource.
//
// Contract:
// - The grid asks only for data rows (row >= the fixed row count) and only for
//   cells without a text of their own; a text set with SetItemText always wins.
// - `row` and `column` are the grid's current numbers. The owner keeps its
//   records in step with the rows: a row the owner has nothing for (not yet
//   filled, or a column it does not serve) yields an empty view.
// - Texts are UTF-8. The view must stay valid until the owner next changes
//   its records; the grid reads it while painting, measuring, copying or
//   answering GetItemText and never keeps it.
// - The grid does not own the source. The owner keeps it alive while it is
//   set (SetTextSource(nullptr) detaches it) and calls CGridCtrl::Refresh
//   after changing records that rows already show.
class GridTextSource {
 public:
  virtual ~GridTextSource() = default;
  virtual std::string_view CellText(int row, int column) const = 0;
};
