/*
 * Stores the grid's cells and presents them to Qt as an item model. The grid numbers rows with the
 * heading row included, while Qt's indexes count data rows only, so the two numberings differ by
 * m_fixedRows, which is 0 or 1. What a cell shows is put together in CellData, which lays the
 * cell's own values over those of the data source; Look and CellRole build on it. Setters for a
 * single cell go through ChangeCell, which alters the record and then signals. Shape changes that
 * Qt can see happen between its begin and end calls.
 */
#include "gui/grid/grid_model.h"

#include <QCoreApplication>
#include <QMimeData>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>
#include <vector>

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// --- Shape

void GridModel::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows == RowCount()) return;
  const int old_data_rows = RowCount() - m_fixedRows;
  // The heading row survives as long as any row does. With a heading and 5 data rows, a count of 3
  // keeps the heading and removes model rows 2 to 4; a count of 0 drops the heading as well.
  const int fixed_rows = std::min(m_fixedRows, rows);
  const int data_rows = rows - fixed_rows;
  if (data_rows > old_data_rows) {
    beginInsertRows({}, old_data_rows, data_rows - 1);
    m_cells.SetRowCount(rows);
    endInsertRows();
  } else if (data_rows < old_data_rows) {
    beginRemoveRows({}, data_rows, old_data_rows - 1);
    m_cells.SetRowCount(rows);
    // Must precede endRemoveRows: its listeners call rowCount(), which subtracts m_fixedRows.
    // Shrinking to 0 rows would otherwise report -1.
    m_fixedRows = fixed_rows;
    endRemoveRows();
  } else {
    // Reached only when a grid of nothing but its heading row shrinks to 0. Qt's row count is 0
    // before and after, so there are no rows to announce.
    m_cells.SetRowCount(rows);
  }
  m_fixedRows = fixed_rows;
}

void GridModel::SetColumnCount(int columns) {
  columns = std::max(columns, 0);
  const int old_columns = ColumnCount();
  if (columns > old_columns) {
    beginInsertColumns({}, old_columns, columns - 1);
    m_cells.SetColumnCount(columns);
    endInsertColumns();
  } else if (columns < old_columns) {
    beginRemoveColumns({}, columns, old_columns - 1);
    m_cells.SetColumnCount(columns);
    endRemoveColumns();
  }
}

void GridModel::SetFixedRowCount(int rows) {
  if (rows < 0 || rows > 1) throw std::invalid_argument("The grid has at most one fixed row");
  if (rows == m_fixedRows) return;
  // Grid rows keep their numbers, so every model row moves by one.
  beginResetModel();
  // Only an empty grid gains a row here. Otherwise the existing row 0 changes its role and keeps
  // its cells: 5 data rows become a heading and 4 data rows, and back again.
  if (RowCount() < rows) m_cells.SetRowCount(rows);
  m_fixedRows = rows;
  endResetModel();
}

// Expects a column from 0 to ColumnCount(), the latter appending; nothing is clamped here.
void GridModel::InsertColumn(int column, int format) {
  beginInsertColumns({}, column, column);
  m_cells.InsertColumn(column, format);
  endInsertColumns();
}

bool GridModel::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) return false;
  // Deleting the heading lowers RowCount() and m_fixedRows together, so Qt's row count stays the
  // same and no row removal could describe the change. A reset makes views read everything again.
  if (row < m_fixedRows) {
    beginResetModel();
    m_cells.DeleteRow(row);
    --m_fixedRows;
    endResetModel();
  } else {
    beginRemoveRows({}, row - m_fixedRows, row - m_fixedRows);
    m_cells.DeleteRow(row);
    endRemoveRows();
  }
  return true;
}

void GridModel::Clear() {
  beginResetModel();
  m_cells.Clear();
  m_fixedRows = 0;
  endResetModel();
}

// --- Numbering

bool GridModel::IsValid(int row, int column) const {
  return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

// Heading cells have no model index, so they give an invalid one, just as cells outside the grid
// do.
QModelIndex GridModel::IndexOf(int row, int column) const {
  if (row < m_fixedRows || !IsValid(row, column)) return {};
  return index(row - m_fixedRows, column);
}

int GridModel::DataRowOf(int row) const {
  return row >= m_fixedRows && row < RowCount() ? row - m_fixedRows : -1;
}

// --- Cells

GridCellRecord* GridModel::Record(int row, int column) {
  return IsValid(row, column) ? &m_cells.At(row, column) : nullptr;
}

const GridCellRecord* GridModel::Record(int row, int column) const {
  return IsValid(row, column) ? &m_cells.At(row, column) : nullptr;
}

void GridModel::SetDataSource(const GridDataSource* source) {
  m_source = source;
  // An empty table has no index (0, 0) to name in the signal, hence the check.
  if (RowCount() > m_fixedRows && ColumnCount() > 0)
    emit dataChanged(index(0, 0), index(RowCount() - m_fixedRows - 1, ColumnCount() - 1));
}

// The source's values come first and the cell's own then replace them one by one, so a cell with
// its own colour still shows the source's text. Heading cells never ask the source.
GridCellData GridModel::CellData(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  if (!record) return {};
  GridCellData data;
  if (row >= m_fixedRows && m_source) data = m_source->CellData(row - m_fixedRows, column);
  // Tests the pointer, not the length: an own text that is empty still hides the source's text.
  if (record->text) data.text = *record->text;
  if (record->own_image) data.image = record->image;
  if (record->own_colour) data.text_colour = record->text_colour;
  if (record->object) data.bar = record->object->OwnBar();
  return data;
}

GridCellLook GridModel::Look(int row, int column) const {
  GridCellLook look;
  look.data = CellData(row, column);
  look.format = Format(row, column);
  look.state = State(row, column);
  look.heading = row < m_fixedRows;
  look.defaults = Defaults(row);
  return look;
}

int GridModel::Format(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  return record ? record->format : kGridDefaultFormat;
}

unsigned GridModel::State(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  return record ? record->state : 0;
}

// Qt addresses headings by section instead of by index, so their changes need a signal of their
// own.
void GridModel::CellChanged(int row, int column) {
  if (row < m_fixedRows) {
    emit headerDataChanged(Qt::Horizontal, column, column);
  } else {
    const QModelIndex changed = IndexOf(row, column);
    emit dataChanged(changed, changed);
  }
}

// Signals after the change, because listeners read the new value back at once. Outside the grid
// `change` is not run and nothing is signalled.
template <class Change>
bool GridModel::ChangeCell(int row, int column, Change change) {
  GridCellRecord* record = Record(row, column);
  if (!record) return false;
  change(*record);
  CellChanged(row, column);
  return true;
}

bool GridModel::SetText(int row, int column, std::string_view text) {
  return ChangeCell(row, column, [text](GridCellRecord& cell) {
    // The new string is built before the old one is freed, so `text` may be a view of this cell's
    // present text. Views of the old text taken earlier are dead afterwards.
    cell.text = std::make_unique<std::string>(text);
  });
}

bool GridModel::ResetText(int row, int column) {
  return ChangeCell(row, column, [](GridCellRecord& cell) { cell.text.reset(); });
}

bool GridModel::SetImage(int row, int column, int image) {
  // The record holds 16 bits, so 32768 would wrap to a negative index. -1 is accepted and counts
  // as an own image, which hides the source's. Indexes beyond the image list are stored too;
  // CellRole checks them when it makes the icon.
  if (image < -1 || image > INT16_MAX) return false;
  return ChangeCell(row, column, [image](GridCellRecord& cell) {
    cell.image = static_cast<std::int16_t>(image);
    cell.own_image = true;
  });
}

bool GridModel::SetTextColour(int row, int column, ColourRef colour) {
  return ChangeCell(row, column, [colour](GridCellRecord& cell) {
    // kDefaultColour is also stored as an own colour, so it overrides the source's colour and does
    // not bring it back.
    cell.text_colour = colour;
    cell.own_colour = true;
  });
}

bool GridModel::SetFormat(int row, int column, int format) {
  return ChangeCell(row, column, [format](GridCellRecord& cell) {
    cell.format = static_cast<std::uint16_t>(format);
  });
}

bool GridModel::SetReadOnly(int row, int column, bool read_only) {
  return ChangeCell(row, column, [read_only](GridCellRecord& cell) {
    // Replaces the whole state, so any other flag in the record is lost.
    cell.state = read_only ? GridCellState::ReadOnly : 0;
  });
}

CGridCell* GridModel::OwnCell(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  return record ? record->object.get() : nullptr;
}

// The record takes ownership, and a null object removes the cell's own one. Outside the grid the
// passed object is destroyed, so a raw pointer taken from it beforehand must not be used after a
// false result.
bool GridModel::SetOwnCell(int row, int column, std::unique_ptr<CGridCell> object) {
  return ChangeCell(row, column,
                    [&object](GridCellRecord& cell) { cell.object = std::move(object); });
}

bool GridModel::IsCellEditable(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  return m_editable && record && row >= m_fixedRows && !(record->state & GridCellState::ReadOnly);
}

void GridModel::SetImageList(GridImageList images) {
  // Records hold only indexes into the list, so a new list can change the picture of any cell
  // without touching a record.
  m_images = std::move(images);
  if (RowCount() > m_fixedRows && ColumnCount() > 0)
    emit dataChanged(index(0, 0), index(RowCount() - m_fixedRows - 1, ColumnCount() - 1));
}

void GridModel::SetDefaults(GridRowKind kind, const GridCellDefaults& defaults) {
  (kind == GridRowKind::Heading ? m_headingDefaults : m_dataDefaults) = defaults;
}

const GridCellDefaults& GridModel::Defaults(int row) const {
  return Defaults(row < m_fixedRows ? GridRowKind::Heading : GridRowKind::Data);
}

const GridCellDefaults& GridModel::Defaults(GridRowKind kind) const {
  return kind == GridRowKind::Heading ? m_headingDefaults : m_dataDefaults;
}

std::string GridModel::TextOfCells(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return {};
  // A single cell is its bare text, ready to paste into a password field.
  if (indexes.size() == 1) {
    return std::string(CellData(RowOf(indexes.front()), indexes.front().column()).text);
  }
  // Finds the rectangle the cells span, in model rows. Cells (0, 0) "a" and (1, 1) "b" give
  // "a\t\n\tb\n": unselected cells stay empty but keep their tab, and the last row ends with a
  // line end too.
  int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
  for (const QModelIndex& index : indexes) {
    top = std::min(top, index.row());
    left = std::min(left, index.column());
    bottom = std::max(bottom, index.row());
    right = std::max(right, index.column());
  }
  const int width = right - left + 1;
  // One flag per cell of the rectangle, row by row: with a width of 2, cell (1, 1) is flag 3.
  // Indexes may thus come in any order or repeat. The cost grows with the rectangle, not with the
  // number of selected cells.
  std::vector<bool> chosen(static_cast<std::size_t>(bottom - top + 1) * width);
  for (const QModelIndex& index : indexes)
    chosen[static_cast<std::size_t>(index.row() - top) * width + index.column() - left] = true;
  // Qt's clipboard turns "\n" into the platform's line end.
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (column > left) text += '\t';
      if (chosen[static_cast<std::size_t>(row - top) * width + column - left])
        text += CellData(row + m_fixedRows, column).text;
    }
    text += '\n';
  }
  return text;
}

// --- QAbstractTableModel

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount() - m_fixedRows;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount();
}

// Answers for data() and headerData() alike, so `row` is a grid row, heading included.
QVariant GridModel::CellRole(int row, int column, int role) const {
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return GridTextToQString(CellData(row, column).text);
    case Qt::DecorationRole: {
      const int image = CellData(row, column).image;
      if (image < 0 || image >= m_images.GetImageCount()) return {};
      return m_images.Icon(image);
    }
    case GridImageRole:
      return CellData(row, column).image;
    // A screen reader hears the cell's text and what its image stands for;
    // a cell that shows nothing still has a name.
    case Qt::AccessibleTextRole: {
      const GridCellData data = CellData(row, column);
      const QString image = m_images.Text(data.image);
      const QString text = GridTextToQString(data.text);
      if (!image.isEmpty() && !text.isEmpty()) return text + ", " + image;
      // At least one of the two is empty here, so joining them yields the other alone.
      if (!image.isEmpty() || !text.isEmpty()) return text + image;
      if (!data.spoken_when_empty.empty()) return GridTextToQString(data.spoken_when_empty);
      return QCoreApplication::translate("GridModel", "Empty");
    }
    case Qt::ToolTipRole: {
      const std::string_view tip = CellData(row, column).tip;
      if (tip.empty()) return {};
      return GridTextToQString(tip);
    }
    case Qt::AccessibleDescriptionRole:
      return m_images.Text(CellData(row, column).image);
    case Qt::ForegroundRole: {
      const ColourRef colour = CellData(row, column).text_colour;
      // An empty answer leaves the choice of colour to the view.
      if (colour == kDefaultColour) return {};
      return ToQColor(colour);
    }
    case GridBarRole: {
      const std::optional<GridBar> bar = CellData(row, column).bar;
      if (!bar) return {};
      return QVariant::fromValue(*bar);
    }
    case Qt::FontRole:
      return Defaults(row).font;
    case Qt::TextAlignmentRole:
      // The format can carry other drawing flags; Qt expects only the alignment bits for this
      // role.
      return Format(row, column) & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    default:
      return {};
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return CellRole(RowOf(index), index.column(), role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Without a heading row, row 0 is a data row, whose texts would otherwise appear as headings.
  if (orientation != Qt::Horizontal || m_fixedRows == 0) return {};
  return CellRole(0, section, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  if (IsCellEditable(RowOf(index), index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // A committed edit becomes the cell's own text and covers the source's until ResetText; the
  // source's record is not changed.
  return SetText(RowOf(index), index.column(), value.toString().toStdString());
}

QStringList GridModel::mimeTypes() const { return {QStringLiteral("text/plain")}; }

// A dragged cell carries its text; several cells carry the text that copying
// them would give.
QMimeData* GridModel::mimeData(const QModelIndexList& indexes) const {
  // Qt's views start no drag when they get a null result. Otherwise the caller owns the new
  // object.
  if (indexes.isEmpty()) return nullptr;
  auto* mime = new QMimeData;
  if (indexes.size() == 1) {
    const QModelIndex& index = indexes.front();
    mime->setText(GridTextToQString(CellData(RowOf(index), index.column()).text));
  } else {
    mime->setText(QString::fromStdString(TextOfCells(indexes)));
  }
  return mime;
}
