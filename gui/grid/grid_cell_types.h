// Small values shared by the grid control and its cell classes: cell state
// flags, text formats, the defaults of a kind of row and a cell's address.
#pragma once

#include <QFont>
#include <QString>
#include <Qt>

#include <string_view>

#include "gui/grid/colour_ref.h"

// A colour reference meaning "no colour of its own": a cell text then takes
// the grid's text colour, a progress bar the grid's highlight colour.
inline constexpr ColourRef kDefaultColour = 0xFF000000;

// Flags of a cell's state. Focused and Selected follow the grid's focus cell
// and selection; ReadOnly keeps the cell out of in-place editing.
namespace GridCellState {
inline constexpr unsigned Focused = 0x01;
inline constexpr unsigned Selected = 0x02;
inline constexpr unsigned ReadOnly = 0x04;
}  // namespace GridCellState

// A cell's text format is a combination of Qt's alignment and text flags as
// QPainter::drawText takes them. Cells start with the format of their column;
// columns start with this one.
inline constexpr int kGridDefaultFormat = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// The kinds of rows: the fixed heading row (row 0) and the data rows below it.
enum class GridRowKind { Heading, Data };

// What the cells of one kind of row share: their font and the margin, in
// pixels, between a cell's edges and its image and text.
struct GridCellDefaults {
  QFont font;
  int margin = 2;
};

// The address of a cell; -1 for "no cell".
struct GridCellId {
  int row = -1;
  int column = -1;
  bool IsValid() const { return row >= 0 && column >= 0; }
  friend bool operator==(const GridCellId&, const GridCellId&) = default;
};

// A cell text (UTF-8) as Qt shows it.
inline QString GridTextToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
