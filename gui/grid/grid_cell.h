// The ordinary cell class of the grid control and the base of the cell
// classes that paint or edit differently.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

#include <optional>

#include "gui/grid/grid_cell_types.h"

class CGridCtrl;
class QFontMetrics;
class QPainter;
class QWidget;

// A cell class draws, prints, measures and edits a cell from the look the
// grid hands it (GridCellLook: the cell's text, image, colour, format, state
// and row defaults); it never asks the grid for the cell's values. From its
// grid it takes only what the whole grid shares: the palette, the image list
// and the printing settings.
//
// Ordinary cells share one CGridCell object per grid, and cells whose data
// carries a bar share one CGridCellProgress; those shared objects hold no
// values of any cell. A cell of a derived class made by CGridCtrl::SetCellType
// has an object of its own, whose own values (OwnBar) go into its look.
class CGridCell {
 public:
  CGridCell() = default;
  virtual ~CGridCell() = default;
  CGridCell(const CGridCell&) = delete;
  CGridCell& operator=(const CGridCell&) = delete;

  virtual const char* GetClassName() const { return "CGridCell"; }

  // Paints the cell of `look` into `rect` of any paint device: the
  // background (when `erase`), selection and focus frame, then image and
  // text. Returns false, painting nothing, without a grid or for an empty
  // rectangle.
  virtual bool Draw(QPainter& painter, const GridCellLook& look, const QRect& rect,
                    bool erase = true);

  // Prints the cell of `look` into `rect` of a printed page, in the
  // painter's font (the grid's print font while it prints): its image and
  // text as Draw paints them, but without selection or focus, in the text
  // colour of PrintTextColour. Margins and the image grow with the grid's
  // print scale. Returns false, printing nothing, without a grid or for an
  // empty rectangle.
  // A text wider than its cell wraps inside it, anywhere if need be, so that
  // no character of it is lost on paper; PrintHeight gives the room it takes.
  virtual bool PrintCell(QPainter& painter, const GridCellLook& look, const QRect& rect);

  // The height, in the device pixels of `metrics`, that PrintCell needs to
  // print the whole cell `width` device pixels wide; at least `height`.
  virtual int PrintHeight(const QFontMetrics& metrics, const GridCellLook& look, int width,
                          int height) const;

  // Makes the in-place editor of the cell as a child of `parent`: a
  // frameless line edit in the cell's font. The grid fills it with the
  // cell's text and takes its text back when the edit is committed.
  virtual QWidget* Edit(QWidget* parent, const GridCellLook& look);

  // The size the cell needs to show its image and its whole text.
  virtual QSize GetCellExtent(const GridCellLook& look) const;

  // The bar this cell object shows as a value of its own; none for the
  // ordinary class.
  virtual std::optional<GridBar> OwnBar() const { return std::nullopt; }

  CGridCtrl* GetGrid() const { return m_grid; }

 protected:
  // The part of painting every cell class shares: clips to `rect`, fills the
  // background (heading, selected or plain, when `erase`), frames the focus
  // cell, sets the font and the text colour. Returns the rectangle inside
  // the margins. Call within QPainter::save/restore.
  QRect DrawBackground(QPainter& painter, const GridCellLook& look, const QRect& rect,
                       bool erase) const;

  // The text colour of a printed cell. With the grid's shaded printing on, a
  // cell prints its own text colour only over a background of its own, so
  // that a light text meant for a dark background never lands on white
  // paper; grid cells have no backgrounds of their own, so their text takes
  // the default text colour of their kind of row, and on a two-colour device
  // each channel of it is scaled (red by 0.30, green by 0.59, blue by 0.11).
  // With shaded printing off the text is black.
  QColor PrintTextColour(const QPainter& painter, const GridCellLook& look) const;

  // True when the painter's device shows only two colours: a monochrome
  // printer (one set to print in greyscale) or a two-colour image.
  static bool IsTwoColourDevice(const QPainter& painter);

  // A length of `pixels` screen pixels on the page the grid is printing.
  int PrintLength(int pixels) const;

  // The rectangle a printed cell's text takes in `rect`: inside the margins
  // and right of the image.
  QRect PrintTextArea(const GridCellLook& look, const QRect& rect) const;

  // The format that prints `text` whole in `area`: the look's own when the
  // text fits on one line, else a top-left, wrapped one.
  static int PrintFormat(const QFontMetrics& metrics, const GridCellLook& look, const QString& text,
                         const QRect& area);

  // Whether the look's image is one of the grid's images.
  bool HasImage(const GridCellLook& look) const;

 private:
  friend class CGridCtrl;
  CGridCtrl* m_grid = nullptr;
};
