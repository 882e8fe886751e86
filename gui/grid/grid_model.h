// The item model of a CGridCtrl: it owns the grid's cells (their own values
// in a GridCellStore), its shape, its image list and row defaults, and
// derives what each cell shows from the cell's own values and, for data
// cells, from the owner's data source. It is the one place where the grid's
// row numbers (row 0 the heading row) meet the view's model rows and the
// owner's data rows.
#pragma once

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <string_view>

#include "gui/grid/grid_cell_store.h"
#include "gui/grid/grid_cell_types.h"
#include "gui/grid/grid_data_source.h"
#include "gui/grid/grid_image_list.h"

// Model row r is grid row r + the fixed row count, and so is data row r of
// the data source. Texts are made only when the view asks, for the cells it
// shows. Besides Qt's display, edit, decoration, foreground, font and
// alignment roles, data() answers GridImageRole (the image index) and
// GridBarRole (the bar of a quality cell, as a GridBar).
class GridModel : public QAbstractTableModel {
 public:
  static constexpr int GridImageRole = Qt::UserRole;
  static constexpr int GridBarRole = Qt::UserRole + 1;

  explicit GridModel(QObject* parent);

  // --- Shape, in grid rows. Added cells are empty with their column's
  // format; fewer rows than fixed rows drop the fixed rows too.
  int RowCount() const { return m_cells.RowCount(); }
  int ColumnCount() const { return m_cells.ColumnCount(); }
  int FixedRowCount() const { return m_fixedRows; }
  void SetRowCount(int rows);
  void SetColumnCount(int columns);
  // 0 or 1; adds the row when there is none. Throws std::invalid_argument
  // for other counts.
  void SetFixedRowCount(int rows);
  // Inserts a column before `column` (0..ColumnCount()) whose cells take
  // `format`.
  void InsertColumn(int column, int format);
  bool DeleteRow(int row);
  void Clear();

  // --- Numbering
  bool IsValid(int row, int column) const;
  // The view's index of a data cell; invalid for the heading row and
  // outside the grid.
  QModelIndex IndexOf(int row, int column) const;
  // The grid row of a view index.
  int RowOf(const QModelIndex& index) const { return index.row() + m_fixedRows; }
  // The data source's row of grid row `row`; -1 for a fixed row or outside.
  int DataRowOf(int row) const;

  // --- Cells. Operations on a cell outside the grid return false or an
  // empty value.
  // nullptr detaches the source; see the contract in grid_data_source.h.
  void SetDataSource(const GridDataSource* source);
  // What the cell shows: its own values over the data source's.
  GridCellData CellData(int row, int column) const;
  // CellData with the cell's format, read-only state and row defaults;
  // selection and focus are the view's to add.
  GridCellLook Look(int row, int column) const;
  int Format(int row, int column) const;
  // GridCellState::ReadOnly or 0.
  unsigned State(int row, int column) const;
  bool SetText(int row, int column, std::string_view text);
  // Drops the cell's own text: the data source's shows again.
  bool ResetText(int row, int column);
  bool SetImage(int row, int column, int image);
  bool SetTextColour(int row, int column, ColourRef colour);
  bool SetFormat(int row, int column, int format);
  bool SetReadOnly(int row, int column, bool read_only);
  // The cell's own object of a derived class; nullptr for none.
  CGridCell* OwnCell(int row, int column) const;
  // Gives the cell `object` (nullptr: none of its own).
  bool SetOwnCell(int row, int column, std::unique_ptr<CGridCell> object);

  void SetEditable(bool editable) { m_editable = editable; }
  bool IsEditable() const { return m_editable; }
  bool IsCellEditable(int row, int column) const;

  void SetImageList(GridImageList images);
  const GridImageList& Images() const { return m_images; }
  void SetDefaults(GridRowKind kind, const GridCellDefaults& defaults);
  const GridCellDefaults& Defaults(int row) const;
  const GridCellDefaults& Defaults(GridRowKind kind) const;

  // The texts of the data cells `indexes` over the rectangle they span: a
  // tab between columns and a line end after each row; cells inside the
  // rectangle that are not among them are empty. A single cell gives its
  // bare text, without a line end.
  std::string TextOfCells(const QModelIndexList& indexes) const;

  // --- QAbstractTableModel
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

 private:
  QVariant CellRole(int row, int column, int role) const;
  // Lets `change` edit the record of a cell and tells the view.
  template <class Change>
  bool ChangeCell(int row, int column, Change change);
  GridCellRecord* Record(int row, int column);
  const GridCellRecord* Record(int row, int column) const;
  void CellChanged(int row, int column);

  GridCellStore m_cells;
  int m_fixedRows = 0;
  bool m_editable = false;
  const GridDataSource* m_source = nullptr;
  GridImageList m_images;
  GridCellDefaults m_headingDefaults;
  GridCellDefaults m_dataDefaults;
};

Q_DECLARE_METATYPE(GridBar)
