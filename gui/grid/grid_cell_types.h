// Small values shared by the grid control and its cell classes: the default
// colour, cell state flags, text formats, the defaults of a kind of row, a cell's
// address, and the look a cell class draws a cell from.
#pragma once

#include <QFont>
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/support/colour_ref.h"
#include "gui/grid/qt_colour.h"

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

// The bar of a quality cell: `position` within lower..upper, in `colour`
// (kDefaultColour: the grid's highlight colour); a show_percent of 0 hides
// the percentage and the bar.
struct GridBar {
  std::int32_t show_percent = 1;
  std::int32_t position = 50;
  std::int32_t lower = 0;
  std::int32_t upper = 100;
  ColourRef colour = kDefaultColour;
  friend bool operator==(const GridBar&, const GridBar&) = default;
};

// What a cell shows: its text (UTF-8), its image (an index into the grid's
// image list, -1 for none), its text colour, for a quality cell its bar, and
// the tool tip it shows when its text is not cut off (UTF-8, empty: none);
// and what a screen reader hears for the cell while it shows neither text
// nor image (UTF-8, empty: "Empty").
// A cell with a bar is drawn by the quality cell class, CGridCellProgress.
struct GridCellData {
  std::string_view text;
  int image = -1;
  ColourRef text_colour = kDefaultColour;
  std::optional<GridBar> bar;
  std::string_view tip;
  std::string_view spoken_when_empty;
};

// Everything a cell class draws a cell from, as the grid's model derives it:
// the cell's data, its text format and state, whether it lies in the heading
// row, and the defaults of its kind of row.
struct GridCellLook {
  GridCellData data;
  int format = kGridDefaultFormat;
  unsigned state = 0;
  bool heading = false;
  GridCellDefaults defaults;
};

// A cell text (UTF-8) as Qt shows it.
inline QString GridTextToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
