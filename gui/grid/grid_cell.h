// The ordinary cell class of the grid control and the base of the cell
// classes that paint or edit differently.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

#include "gui/grid/grid_cell_types.h"

class CGridCtrl;
class QPainter;
class QWidget;

// A cell's text, image, text colour, format and state live in its grid, so a
// cell object carries only the behaviour of its class and any values of its
// own. Ordinary cells share one CGridCell object per grid; a cell of a derived
// class has an object of its own, made by CGridCtrl::SetCellType.
class CGridCell {
 public:
  CGridCell() = default;
  virtual ~CGridCell() = default;
  CGridCell(const CGridCell&) = delete;
  CGridCell& operator=(const CGridCell&) = delete;

  virtual const char* GetClassName() const { return "CGridCell"; }

  // Paints cell (row, column) of the grid into `rect` of any paint device:
  // the background (when `erase`), selection and focus frame, then image and
  // text. Returns false, painting nothing, without a grid or for an empty
  // rectangle.
  virtual bool Draw(QPainter& painter, int row, int column, const QRect& rect, bool erase = true);

  // Prints cell (row, column) into `rect` of a printed page, in the
  // painter's font (the grid's print font while it prints): its image and
  // text as Draw paints them, but without selection or focus, in the text
  // colour of PrintTextColour. Margins and the image grow with the grid's
  // print scale. Returns false, printing nothing, without a grid or for an
  // empty rectangle.
  virtual bool PrintCell(QPainter& painter, int row, int column, const QRect& rect);

  // Makes the in-place editor of cell (row, column) as a child of `parent`:
  // a frameless line edit in the cell's font. The grid fills it with the
  // cell's text and takes its text back when the edit is committed.
  virtual QWidget* Edit(QWidget* parent, int row, int column);

  // The size the cell needs to show its image and its whole text.
  virtual QSize GetCellExtent(int row, int column) const;

  CGridCtrl* GetGrid() const { return m_grid; }
  const GridCellDefaults& GetDefaultCell(int row) const;

 protected:
  // The part of painting every cell class shares: clips to `rect`, fills the
  // background (heading, selected or plain, when `erase`), frames the focus
  // cell, sets the font and the text colour. Returns the rectangle inside
  // the margins. Call within QPainter::save/restore.
  QRect DrawBackground(QPainter& painter, int row, int column, const QRect& rect, bool erase) const;

  // The text colour of a printed cell in `row`. With the grid's shaded
  // printing on, a cell prints its own text colour only over a background
  // of its own, so that a light text meant for a dark background never lands
  // on white paper; grid cells have no backgrounds of their own, so their
  // text takes the default text colour of their kind of row, and on a
  // two-colour device each channel of it is scaled (red by 0.30, green by
  // 0.59, blue by 0.11). With shaded printing off the text is black.
  QColor PrintTextColour(const QPainter& painter, int row) const;

  // True when the painter's device shows only two colours: a monochrome
  // printer (one set to print in greyscale) or a two-colour image.
  static bool IsTwoColourDevice(const QPainter& painter);

  // A length of `pixels` screen pixels on the page the grid is printing.
  int PrintLength(int pixels) const;

 private:
  friend class CGridCtrl;
  CGridCtrl* m_grid = nullptr;
};
