// The quality cell of the results grid: its own text (the owner's "%d bits"),
// the percentage of its position within its range at the right edge, and a
// bar over that fraction of the cell that shows the text under it inverted.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <exception>
#include <optional>

#include "gui/grid/grid_cell.h"

class QFontMetrics;

// Thrown when a cell that cannot be edited in place is asked to edit. It is a
// plain std::exception (neither runtime_error nor invalid_argument), so a
// catch chain reports it as a general C++ exception.
class not_editable_error : public std::exception {
 public:
  const char* what() const noexcept override { return "The not editable object"; }
};

class CGridCellProgress : public CGridCell {
 public:
  const char* GetClassName() const override { return "CGridCellProgress"; }

  // Paints the cell as an ordinary cell paints its background, selection and
  // focus; then, with the look's bar showing its percentage, "%i%%" with its
  // right edge on the cell's right edge at the top of the text area (the
  // cell less one pixel each side), the cell text one line high up to 8
  // pixels left of the percentage, and the bar from the left edge over the
  // whole height and int(width * fraction) pixels. Under the bar white turns
  // into the bar colour and black text turns white.
  bool Draw(QPainter& painter, const GridCellLook& look, const QRect& rect,
            bool erase = true) override;

  // Prints the percentage, text and bar as Draw paints them, in the
  // painter's font and the colour of PrintTextColour, with lengths grown by
  // the grid's print scale; without selection or focus. A monochrome device
  // gets the texts alone, no bar.
  bool PrintCell(QPainter& painter, const GridCellLook& look, const QRect& rect) override;

  // Quality cells are never edited: throws not_editable_error.
  QWidget* Edit(QWidget* parent, const GridCellLook& look) override;

  // The values below, which a cell of this class made by SetCellType shows.
  std::optional<GridBar> OwnBar() const override { return m_bar; }

  // 0 hides the percentage and the bar. Returns the previous flag.
  std::int32_t SetShowPercent(std::int32_t show);
  // SetLower, then SetUpper.
  void SetRange(std::int32_t lower, std::int32_t upper);
  void SetLower(std::int32_t lower) { m_bar.lower = lower; }
  void SetUpper(std::int32_t upper) { m_bar.upper = upper; }
  void SetPos(std::int32_t position) { m_bar.position = position; }
  // kDefaultColour paints the bar in the grid's highlight colour.
  void SetBarColour(ColourRef colour) { m_bar.colour = colour; }
  void GetRange(std::int32_t& lower, std::int32_t& upper) const;
  std::int32_t GetLower() const { return m_bar.lower; }
  std::int32_t GetUpper() const { return m_bar.upper; }
  std::int32_t GetPos() const { return m_bar.position; }
  ColourRef GetBarColour() const { return m_bar.colour; }

 private:
  // Where the percentage, the cell text and the bar go in a cell.
  struct Layout {
    QString percent;  // empty when hidden
    QRect percent_area;
    QRect text_area;
    QRect bar;  // empty for no bar
  };
  // `unit` is the length of one screen pixel on the device.
  static Layout LayOut(const GridBar& bar, const GridCellLook& look, const QFontMetrics& metrics,
                       const QRect& rect, int unit);
  // Draws the texts of `layout` in the painter's pen and, given a colour,
  // the bar over them so that it shows in that colour and the texts under
  // it turn inverted.
  static void PaintQuality(QPainter& painter, const GridCellLook& look, const Layout& layout,
                           std::optional<QColor> bar_colour);
  QColor BarColour(const GridBar& bar) const;

  GridBar m_bar;
};
