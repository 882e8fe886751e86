// The grid control of the desktop program: a table of cells under one fixed
// heading row, with images, colours, in-place editing, copy and title tips,
// built on Qt's table view.
#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/grid/grid_cell.h"
#include "gui/grid/grid_cell_progress.h"
#include "gui/grid/grid_cell_types.h"
#include "gui/grid/grid_data_source.h"
#include "gui/grid/grid_image_list.h"
#include "gui/grid/secret_clipboard.h"

class GridHeadingRow;
class GridModel;
class QPrinter;

// Rows are numbered from 0, the heading row; data rows follow. The heading
// row is the only fixed row: it stays in view when the table scrolls and can
// be neither selected nor edited. The control is a thin front over its model
// (GridModel), which owns the cells: what a cell has of its own is kept in a
// compact record, and data cells without values of their own show what the
// owner's GridDataSource derives from its records, so 65536 rows cost no copy
// of their texts. Changes show at the next paint.
//
// Operations that take a cell return false (or an empty value) for a cell
// outside the grid. The Qt table view underneath is an implementation
// detail: do not give the control another model or delegate.
class CGridCtrl : public QTableView {
  Q_OBJECT

 public:
  explicit CGridCtrl(QWidget* parent = nullptr);
  ~CGridCtrl() override;

  // What data cells show besides their own values; not owned (see the
  // contract in grid_data_source.h). nullptr: nothing.
  void SetDataSource(const GridDataSource* source);
  void SetImageList(GridImageList images);
  const GridImageList& GetImageList() const;

  // Font and margin of the heading row or of the data rows. New data
  // defaults give every data row the one-line height they make; AutoSizeRows
  // then fits the rows of several lines again.
  void SetDefaultCell(GridRowKind kind, const GridCellDefaults& defaults);
  // The defaults that apply to `row`.
  const GridCellDefaults& GetDefaultCell(int row) const;

  // --- Rows and columns
  int GetRowCount() const;
  int GetColumnCount() const;
  int GetFixedRowCount() const;
  // Added cells are empty ordinary cells with their column's format;
  // shrinking drops the last rows or columns. Fewer rows than fixed rows
  // drop the fixed rows too.
  void SetRowCount(int rows);
  void SetColumnCount(int columns);
  // 0 or 1 (the heading row); adds the row when the grid has none. Throws
  // std::invalid_argument for other counts.
  void SetFixedRowCount(int rows);
  // Inserts a column before `column`, or appends it when `column` is -1 or
  // past the end; its cells, the heading included, take `format`. The
  // heading text goes to row 0 when the grid has rows. Returns the index.
  int InsertColumn(std::string_view heading, int format = kGridDefaultFormat, int column = -1);
  // Removes one row; deleting the heading row leaves the grid without one.
  bool DeleteRow(int row);
  // Removes every row and column, the heading row included.
  void DeleteAllItems();
  // The owner's data row that grid row `row` shows (see GridDataSource);
  // -1 for the heading row and outside the grid.
  int DataRowOf(int row) const;

  bool SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;
  // Height of a row in pixels, a data row's grid line included; -1 outside.
  int GetRowHeight(int row) const;

  // --- Cells
  bool IsValid(int row, int column) const;
  // The cell's class object: the cell's own object of a derived class, or
  // else the grid's shared CGridCellProgress for a cell with a bar and its
  // shared ordinary CGridCell for any other; nullptr outside the grid.
  CGridCell* GetCell(int row, int column) const;
  // Replaces cell (row, column) by a new cell of class `Cell`, which keeps
  // the cell's text, colour, image, format and state. Returns the new cell,
  // or nullptr outside the grid.
  template <class Cell>
  Cell* SetCellType(int row, int column) {
    return static_cast<Cell*>(SetCellType(row, column, std::make_unique<Cell>()));
  }
  CGridCell* SetCellType(int row, int column, std::unique_ptr<CGridCell> cell);
  // Everything the cell is drawn from, its selection and focus included.
  GridCellLook GetCellLook(int row, int column) const;

  // The cell's own text, else the data source's (data rows only). The view
  // stays valid until the cell's text changes, its row or column goes, or
  // the owner changes its records.
  std::string_view GetItemText(int row, int column) const;
  bool SetItemText(int row, int column, std::string_view text);
  // Drops the cell's own text, so that it shows the data source's again.
  bool ResetItemText(int row, int column);
  // An index into the image list; -1 for no image.
  int GetItemImage(int row, int column) const;
  bool SetItemImage(int row, int column, int image);
  ColourRef GetItemFgColour(int row, int column) const;
  // kDefaultColour gives the grid's text colour back.
  bool SetItemFgColour(int row, int column, ColourRef colour);
  int GetItemFormat(int row, int column) const;
  bool SetItemFormat(int row, int column, int format);
  // GridCellState flags. Setting Selected or Focused selects the cell or
  // makes it the focus cell (data rows only); clearing them undoes that.
  unsigned GetItemState(int row, int column) const;
  bool SetItemState(int row, int column, unsigned state);

  // --- Editing: a cell can be edited in place when the grid is editable, it
  // lies in a data row and it is not read-only. Editing starts on a double
  // click, F2 or typing; Enter, Tab or leaving the cell commits (Tab does
  // not move on to the next cell), Escape cancels.
  // Every begun edit ends with EditEnded, a cancelled one included, unless
  // its cell is deleted while the editor is open.
  void SetEditable(bool editable);
  bool IsEditable() const;
  bool IsCellEditable(int row, int column) const;
  // Commits the text of the open editor, if any, and closes it, as leaving
  // the cell would: EditEnded follows before this returns.
  void EndEditing();

  // --- View
  void Refresh();
  // Fits a row's height to its cells.
  void AutoSizeRow(int row);
  // Fits every row at once: the rows whose cells are all single-line share
  // one computed height; others are fitted one by one.
  void AutoSizeRows();
  void ResetScrollBars();
  void EnsureVisible(int row, int column);
  // Widens the last column so the columns fill the visible width.
  void ExpandLastColumn();
  // The width in which every cell of the column shows its whole text, the
  // heading's included; -1 for a column the grid lacks.
  int ContentsWidth(int column) const;
  // Selects exactly the data cells of the range (the heading row is left
  // out); rows and columns are clamped to the grid.
  void SetSelectedRange(int min_row, int min_column, int max_row, int max_column);
  // Moves the focus cell without changing the selection; (-1, -1) clears it.
  void SetFocusCell(int row, int column);
  GridCellId GetFocusCell() const;

  // True when the cell's text does not fit in the cell; the cell then shows
  // its whole text as a tooltip (a title tip).
  bool IsTextCutOff(int row, int column) const;
  // The texts of the selected cells over the rectangle they span: a tab
  // between columns and a line end after each row; unselected cells inside
  // the rectangle are empty.
  std::string GetSelectedText() const;

  // Qt's edit(index) slot opens the editor of a data cell as if the user had.
  using QTableView::edit;

  // Paints a cell through its class into `rect` of any paint device.
  bool DrawCell(QPainter& painter, int row, int column, const QRect& rect, bool erase = true) const;

  // --- Printing
  // Prints the whole grid, every data row and every column, through the
  // cells' PrintCell. The layout of the screen is kept but for the widths:
  // row heights are the on-screen ones scaled from the screen's resolution
  // to the printer's (a row grows where a cell's text wraps to print whole,
  // see CGridCell::PrintCell), and further down, keeping the proportions, when the
  // columns would be wider than the printable width. The print font is the
  // data font scaled likewise (the heading row prints in the heading font).
  // The columns share the whole printable width in their on-screen
  // proportions.
  // Each page has, from the top: a header area two print-font lines high,
  // handed to PrintHeader; half a line of space; the heading row; as many
  // whole data rows as fit; and the footer "Page %d of %d", centred at the
  // bottom within the last two lines of the page. A row higher than a
  // page's room prints alone, cut off. Returns false when the printer is not
  // valid or a page cannot be begun or finished, such as a file that
  // cannot be written; errno then holds the system's reason, when the
  // system gave one.
  bool Print(QPrinter& printer);
  // The colours of a printout; on screen the grid follows the desktop's.
  static QPalette PaperPalette();
  // Shaded printing (on by default) prints cells in the colours of
  // CGridCell::PrintTextColour; off, every text prints black.
  void SetShadedPrinting(bool shaded) { m_shadedPrinting = shaded; }
  bool GetShadedPrinting() const { return m_shadedPrinting; }
  // Device pixels per screen pixel of the page being printed; 1 outside
  // Print.
  double GetPrintScale() const { return m_printScale; }

  // The clipboard through which the grid copies: its texts are marked
  // secret and cleared after a while.
  SecretClipboard& Clipboard() { return m_clipboard; }

 public slots:
  // Puts GetSelectedText() on the clipboard as plain text, through
  // Clipboard().
  void Copy();
  // Selects every data cell.
  void SelectAll();

 signals:
  // In-place editing of cell (row, column) has begun; its editor is open.
  void EditBegun(int row, int column);
  // In-place editing of cell (row, column) has ended; a committed text is
  // already in the cell, a cancelled edit left the cell as it was.
  void EditEnded(int row, int column);
  // The user has made column `column` `width` pixels wide: by dragging the
  // edge of its heading, or from the keyboard, where Ctrl+Plus and
  // Ctrl+Minus widen and narrow the focus cell's column by two average
  // characters and Ctrl+0 fits it to its contents (SetColumnWidth does not
  // tell).
  void ColumnResizedByUser(int column, int width);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyboardSearch(const QString& search) override;

  // Draws the page header of a printed page into `header_area`, the top of
  // the page, with `print_font`; called once per page. The grid draws none.
  virtual void PrintHeader(QPainter& painter, const QRect& header_area, const QFont& print_font);

 private:
  friend class GridCellDelegate;
  friend class GridHeadingRow;

  // The class object that draws a cell of `look`.
  CGridCell& CellClass(int row, int column, const GridCellLook& look) const;
  int UniformRowHeight() const;
  int HeadingHeight() const { return m_headingHeight; }
  void SetHeadingHeight(int height);
  // Shows the heading row while the grid has one.
  void FollowHeadingRow();
  // Resizes the focus cell's column for a key of ColumnResizedByUser;
  // false for any other key.
  bool ResizeColumnByKey(const QKeyEvent& event);
  // Prints row `row` at `top`, `height` device pixels high, its columns
  // between `edges`, and returns the bottom of the row.
  int PrintRow(QPainter& painter, int row, int top, int height, const std::vector<int>& edges);

  GridModel* m_model;
  GridHeadingRow* m_headingRow;
  int m_headingHeight = 0;
  bool m_shadedPrinting = true;
  double m_printScale = 1.0;
  SecretClipboard m_clipboard;
  mutable CGridCell m_ordinaryCell;
  mutable CGridCellProgress m_progressCell;
  QPersistentModelIndex m_editing;
};
