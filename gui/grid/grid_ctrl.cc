#include "gui/grid/grid_ctrl.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "gui/grid/grid_cell_delegate.h"
#include "gui/grid/grid_heading_row.h"
#include "gui/grid/grid_model.h"

namespace {

// The grid's own light colours, whatever the desktop theme, so that text
// colours chosen for a white background stay readable.
QPalette LightGridPalette() {
  struct RoleColour {
    QPalette::ColorRole role;
    QRgb colour;
  };
  static constexpr RoleColour kColours[] = {
      {QPalette::Window, qRgb(0xF0, 0xF0, 0xF0)},
      {QPalette::WindowText, qRgb(0x00, 0x00, 0x00)},
      {QPalette::Base, qRgb(0xFF, 0xFF, 0xFF)},
      {QPalette::AlternateBase, qRgb(0xF7, 0xF7, 0xF7)},
      {QPalette::Text, qRgb(0x00, 0x00, 0x00)},
      {QPalette::PlaceholderText, qRgb(0x80, 0x80, 0x80)},
      {QPalette::Button, qRgb(0xF0, 0xF0, 0xF0)},
      {QPalette::ButtonText, qRgb(0x00, 0x00, 0x00)},
      {QPalette::BrightText, qRgb(0xFF, 0xFF, 0xFF)},
      {QPalette::Light, qRgb(0xFF, 0xFF, 0xFF)},
      {QPalette::Midlight, qRgb(0xE3, 0xE3, 0xE3)},
      {QPalette::Mid, qRgb(0xC8, 0xC8, 0xC8)},  // also the grid lines
      {QPalette::Dark, qRgb(0xA0, 0xA0, 0xA0)},
      {QPalette::Shadow, qRgb(0x69, 0x69, 0x69)},
      {QPalette::Highlight, qRgb(0x00, 0x78, 0xD7)},
      {QPalette::HighlightedText, qRgb(0xFF, 0xFF, 0xFF)},
      {QPalette::ToolTipBase, qRgb(0xFF, 0xFF, 0xDC)},
      {QPalette::ToolTipText, qRgb(0x00, 0x00, 0x00)},
      {QPalette::Link, qRgb(0x00, 0x66, 0xCC)},
      {QPalette::LinkVisited, qRgb(0x80, 0x00, 0x80)},
  };
  QPalette palette;
  for (const RoleColour& entry : kColours) palette.setColor(entry.role, QColor(entry.colour));
  palette.setColor(QPalette::Disabled, QPalette::Text, qRgb(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, qRgb(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, qRgb(0x80, 0x80, 0x80));
  return palette;
}

}  // namespace

CGridCtrl::CGridCtrl(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(*this)), m_headingRow(new GridHeadingRow(*this)) {
  setObjectName(QStringLiteral("gridCtrl"));
  setPalette(LightGridPalette());
  m_ordinaryCell.m_grid = this;
  m_headingDefaults.font = font();
  m_dataDefaults.font = font();

  setHorizontalHeader(m_headingRow);
  m_headingRow->hide();
  setModel(m_model);
  setItemDelegate(new GridCellDelegate(*this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(0);

  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  SetDefaultCell(GridRowKind::Heading, m_headingDefaults);
  SetDefaultCell(GridRowKind::Data, m_dataDefaults);
}

CGridCtrl::~CGridCtrl() = default;

void CGridCtrl::SetTextSource(const GridTextSource* source) {
  m_textSource = source;
  Refresh();
}

void CGridCtrl::SetImageList(GridImageList images) {
  m_images = std::move(images);
  Refresh();
}

void CGridCtrl::SetDefaultCell(GridRowKind kind, const GridCellDefaults& defaults) {
  if (kind == GridRowKind::Heading) {
    m_headingDefaults = defaults;
    if (m_fixedRows > 0) {
      AutoSizeRow(0);
    } else {
      SetHeadingHeight(QFontMetrics(defaults.font).height() + 2 * defaults.margin);
    }
  } else {
    m_dataDefaults = defaults;
    verticalHeader()->setDefaultSectionSize(UniformRowHeight());
  }
  Refresh();
}

const GridCellDefaults& CGridCtrl::GetDefaultCell(int row) const {
  return row < m_fixedRows ? m_headingDefaults : m_dataDefaults;
}

// --- Rows and columns

void CGridCtrl::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows == GetRowCount()) return;
  const int old_data_rows = GetRowCount() - m_fixedRows;
  const int fixed_rows = std::min(m_fixedRows, rows);
  const int data_rows = rows - fixed_rows;
  const bool heading_goes = fixed_rows != m_fixedRows;
  if (data_rows > old_data_rows) {
    m_model->beginInsertRows({}, old_data_rows, data_rows - 1);
    m_cells.SetRowCount(rows);
    m_model->endInsertRows();
  } else if (data_rows < old_data_rows) {
    m_model->beginRemoveRows({}, data_rows, old_data_rows - 1);
    m_cells.SetRowCount(rows);
    m_fixedRows = fixed_rows;
    m_model->endRemoveRows();
  } else {
    m_cells.SetRowCount(rows);
  }
  m_fixedRows = fixed_rows;
  if (heading_goes) {
    m_headingRow->hide();
    updateGeometries();
  }
}

void CGridCtrl::SetColumnCount(int columns) {
  columns = std::max(columns, 0);
  const int old_columns = GetColumnCount();
  if (columns > old_columns) {
    m_model->beginInsertColumns({}, old_columns, columns - 1);
    m_cells.SetColumnCount(columns);
    m_model->endInsertColumns();
  } else if (columns < old_columns) {
    m_model->beginRemoveColumns({}, columns, old_columns - 1);
    m_cells.SetColumnCount(columns);
    m_model->endRemoveColumns();
  }
}

void CGridCtrl::SetFixedRowCount(int rows) {
  if (rows < 0 || rows > 1) throw std::invalid_argument("The grid has at most one fixed row");
  if (rows == m_fixedRows) return;
  // Grid rows keep their numbers, so every model row moves by one.
  m_model->beginResetModel();
  if (GetRowCount() < rows) m_cells.SetRowCount(rows);
  m_fixedRows = rows;
  m_model->endResetModel();
  m_headingRow->setVisible(m_fixedRows > 0);
  updateGeometries();
}

int CGridCtrl::InsertColumn(std::string_view heading, int format, int column) {
  if (column < 0 || column > GetColumnCount()) column = GetColumnCount();
  m_model->beginInsertColumns({}, column, column);
  m_cells.InsertColumn(column, format);
  m_model->endInsertColumns();
  if (GetRowCount() > 0) SetItemText(0, column, heading);
  return column;
}

bool CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return false;
  if (row < m_fixedRows) {
    m_model->beginResetModel();
    m_cells.DeleteRow(row);
    --m_fixedRows;
    m_model->endResetModel();
    m_headingRow->setVisible(m_fixedRows > 0);
    updateGeometries();
  } else {
    m_model->beginRemoveRows({}, row - m_fixedRows, row - m_fixedRows);
    m_cells.DeleteRow(row);
    m_model->endRemoveRows();
  }
  return true;
}

void CGridCtrl::DeleteAllItems() {
  m_model->beginResetModel();
  m_cells.Clear();
  m_fixedRows = 0;
  m_model->endResetModel();
  m_headingRow->hide();
  updateGeometries();
}

bool CGridCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= GetColumnCount()) return false;
  m_headingRow->resizeSection(column, std::max(width, 0));
  return true;
}

int CGridCtrl::GetColumnWidth(int column) const {
  if (column < 0 || column >= GetColumnCount()) return -1;
  return m_headingRow->sectionSize(column);
}

int CGridCtrl::GetRowHeight(int row) const {
  if (row < 0 || row >= GetRowCount()) return -1;
  if (row < m_fixedRows) return m_headingHeight;
  return verticalHeader()->sectionSize(row - m_fixedRows);
}

// --- Cells

bool CGridCtrl::IsValid(int row, int column) const {
  return row >= 0 && row < GetRowCount() && column >= 0 && column < GetColumnCount();
}

GridCellRecord* CGridCtrl::Record(int row, int column) {
  return IsValid(row, column) ? &m_cells.At(row, column) : nullptr;
}

const GridCellRecord* CGridCtrl::Record(int row, int column) const {
  return IsValid(row, column) ? &m_cells.At(row, column) : nullptr;
}

QModelIndex CGridCtrl::ModelIndex(int row, int column) const {
  if (row < m_fixedRows || !IsValid(row, column)) return {};
  return m_model->index(row - m_fixedRows, column);
}

void CGridCtrl::UpdateCell(int row) {
  if (row < m_fixedRows) {
    m_headingRow->viewport()->update();
  } else {
    viewport()->update();
  }
}

CGridCell* CGridCtrl::GetCell(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  if (!record) return nullptr;
  return record->object ? record->object.get() : &m_ordinaryCell;
}

CGridCell* CGridCtrl::SetCellType(int row, int column, std::unique_ptr<CGridCell> cell) {
  GridCellRecord* record = Record(row, column);
  if (!record || !cell) return nullptr;
  if (typeid(*cell) == typeid(CGridCell)) {
    record->object.reset();  // ordinary cells share the grid's object
  } else {
    cell->m_grid = this;
    record->object = std::move(cell);
  }
  UpdateCell(row);
  return GetCell(row, column);
}

std::string_view CGridCtrl::GetItemText(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  if (!record) return {};
  if (record->text) return *record->text;
  if (row >= m_fixedRows && m_textSource) return m_textSource->CellText(row, column);
  return {};
}

bool CGridCtrl::SetItemText(int row, int column, std::string_view text) {
  GridCellRecord* record = Record(row, column);
  if (!record) return false;
  if (record->text) {
    record->text->assign(text);
  } else {
    record->text = std::make_unique<std::string>(text);
  }
  UpdateCell(row);
  return true;
}

int CGridCtrl::GetItemImage(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  return record ? record->image : -1;
}

bool CGridCtrl::SetItemImage(int row, int column, int image) {
  GridCellRecord* record = Record(row, column);
  if (!record || image < -1 || image > INT16_MAX) return false;
  record->image = static_cast<std::int16_t>(image);
  UpdateCell(row);
  return true;
}

ColourRef CGridCtrl::GetItemFgColour(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  return record ? record->text_colour : kDefaultColour;
}

bool CGridCtrl::SetItemFgColour(int row, int column, ColourRef colour) {
  GridCellRecord* record = Record(row, column);
  if (!record) return false;
  record->text_colour = colour;
  UpdateCell(row);
  return true;
}

int CGridCtrl::GetItemFormat(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  return record ? record->format : kGridDefaultFormat;
}

bool CGridCtrl::SetItemFormat(int row, int column, int format) {
  GridCellRecord* record = Record(row, column);
  if (!record) return false;
  record->format = static_cast<std::uint16_t>(format);
  UpdateCell(row);
  return true;
}

unsigned CGridCtrl::GetItemState(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  if (!record) return 0;
  unsigned state = record->state;
  const QModelIndex index = ModelIndex(row, column);
  if (index.isValid()) {
    if (selectionModel()->isSelected(index)) state |= GridCellState::Selected;
    if (currentIndex() == index) state |= GridCellState::Focused;
  }
  return state;
}

bool CGridCtrl::SetItemState(int row, int column, unsigned state) {
  GridCellRecord* record = Record(row, column);
  if (!record) return false;
  record->state = static_cast<std::uint16_t>(state & GridCellState::ReadOnly);
  const QModelIndex index = ModelIndex(row, column);
  if (index.isValid()) {
    selectionModel()->select(index, state & GridCellState::Selected
                                        ? QItemSelectionModel::Select
                                        : QItemSelectionModel::Deselect);
    if (state & GridCellState::Focused) {
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    } else if (currentIndex() == index) {
      selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
  }
  UpdateCell(row);
  return true;
}

bool CGridCtrl::IsCellEditable(int row, int column) const {
  const GridCellRecord* record = Record(row, column);
  return m_editable && record && row >= m_fixedRows && !(record->state & GridCellState::ReadOnly);
}

// --- View

void CGridCtrl::Refresh() {
  viewport()->update();
  m_headingRow->viewport()->update();
}

int CGridCtrl::UniformRowHeight() const {
  const int image = m_images.GetImageCount() > 0 ? GridImageList::kImageSize : 0;
  const int grid_line = showGrid() ? 1 : 0;
  return std::max(QFontMetrics(m_dataDefaults.font).height(), image) + 2 * m_dataDefaults.margin +
         grid_line;
}

void CGridCtrl::SetHeadingHeight(int height) {
  m_headingHeight = height;
  m_headingRow->updateGeometry();
  updateGeometries();
  m_headingRow->viewport()->update();
}

void CGridCtrl::AutoSizeRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  const GridCellDefaults& defaults = GetDefaultCell(row);
  int height = QFontMetrics(defaults.font).height() + 2 * defaults.margin;
  for (int column = 0; column < GetColumnCount(); ++column) {
    height = std::max(height, GetCell(row, column)->GetCellExtent(row, column).height());
  }
  if (row < m_fixedRows) {
    SetHeadingHeight(height);
  } else {
    const int grid_line = showGrid() ? 1 : 0;
    verticalHeader()->resizeSection(row - m_fixedRows, height + grid_line);
  }
}

void CGridCtrl::AutoSizeRows() {
  if (m_fixedRows > 0) AutoSizeRow(0);
  verticalHeader()->setDefaultSectionSize(UniformRowHeight());
  for (int row = m_fixedRows; row < GetRowCount(); ++row) {
    for (int column = 0; column < GetColumnCount(); ++column) {
      if (!(m_cells.At(row, column).format & Qt::TextSingleLine)) {
        AutoSizeRow(row);
        break;
      }
    }
  }
}

void CGridCtrl::ResetScrollBars() {
  executeDelayedItemsLayout();
  updateGeometries();
}

void CGridCtrl::EnsureVisible(int row, int column) {
  if (!IsValid(row, column)) return;
  if (row >= m_fixedRows) {
    scrollTo(ModelIndex(row, column), QAbstractItemView::EnsureVisible);
    return;
  }
  // The heading row is always in view; only the column may need scrolling.
  QScrollBar* bar = horizontalScrollBar();
  const int left = m_headingRow->sectionPosition(column);
  const int right = left + m_headingRow->sectionSize(column);
  if (left < bar->value()) {
    bar->setValue(left);
  } else if (right > bar->value() + viewport()->width()) {
    bar->setValue(std::min(left, right - viewport()->width()));
  }
}

void CGridCtrl::ExpandLastColumn() {
  const int last = GetColumnCount() - 1;
  if (last < 0) return;
  ResetScrollBars();
  const int spare = viewport()->width() - m_headingRow->length();
  if (spare > 0) SetColumnWidth(last, GetColumnWidth(last) + spare);
}

void CGridCtrl::SetSelectedRange(int min_row, int min_column, int max_row, int max_column) {
  min_row = std::max(min_row, m_fixedRows);
  min_column = std::max(min_column, 0);
  max_row = std::min(max_row, GetRowCount() - 1);
  max_column = std::min(max_column, GetColumnCount() - 1);
  if (min_row > max_row || min_column > max_column) {
    selectionModel()->clearSelection();
    return;
  }
  selectionModel()->select(
      QItemSelection(ModelIndex(min_row, min_column), ModelIndex(max_row, max_column)),
      QItemSelectionModel::ClearAndSelect);
}

void CGridCtrl::SetFocusCell(int row, int column) {
  selectionModel()->setCurrentIndex(ModelIndex(row, column), QItemSelectionModel::NoUpdate);
}

GridCellId CGridCtrl::GetFocusCell() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return {};
  return {current.row() + m_fixedRows, current.column()};
}

bool CGridCtrl::IsTextCutOff(int row, int column) const {
  const CGridCell* cell = GetCell(row, column);
  if (!cell) return false;
  const QSize needed = cell->GetCellExtent(row, column);
  const int grid_line = row >= m_fixedRows && showGrid() ? 1 : 0;
  return needed.width() > GetColumnWidth(column) - grid_line ||
         needed.height() > GetRowHeight(row) - grid_line;
}

std::string CGridCtrl::GetSelectedText() const {
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) return {};
  int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    left = std::min(left, range.left());
    bottom = std::max(bottom, range.bottom());
    right = std::max(right, range.right());
  }
  // Qt's clipboard turns "\n" into the platform's line end.
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (column > left) text += '\t';
      if (selectionModel()->isSelected(m_model->index(row, column))) {
        text += GetItemText(row + m_fixedRows, column);
      }
    }
    text += '\n';
  }
  return text;
}

bool CGridCtrl::DrawCell(QPainter& painter, int row, int column, const QRect& rect,
                         bool erase) const {
  CGridCell* cell = GetCell(row, column);
  return cell && cell->Draw(painter, row, column, rect, erase);
}

void CGridCtrl::Copy() {
  const std::string text = GetSelectedText();
  if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void CGridCtrl::SelectAll() { selectAll(); }

// --- Editing and input

bool CGridCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool was_editing = state() == QAbstractItemView::EditingState;
  if (!QTableView::edit(index, trigger, event)) return false;
  if (!was_editing && state() == QAbstractItemView::EditingState) {
    m_editing = index;
    emit EditBegun(index.row() + m_fixedRows, index.column());
  }
  return true;
}

void CGridCtrl::EndEditing() {
  if (!m_editing.isValid()) return;
  // The view's widget of an index is its open editor, when it has one.
  if (QWidget* editor = indexWidget(m_editing)) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void CGridCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab ends the edit in place rather than opening the next cell's editor,
  // so that each EditEnded follows its own EditBegun.
  if (hint == QAbstractItemDelegate::EditNextItem ||
      hint == QAbstractItemDelegate::EditPreviousItem) {
    hint = QAbstractItemDelegate::NoHint;
  }
  const QPersistentModelIndex edited = std::exchange(m_editing, {});
  QTableView::closeEditor(editor, hint);
  if (edited.isValid()) emit EditEnded(edited.row() + m_fixedRows, edited.column());
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    Copy();
  } else if (event == QKeySequence::SelectAll) {
    SelectAll();
  } else {
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
  // Pressing on a selected cell and moving drags its text out; pressing
  // elsewhere and moving selects a range.
  const QModelIndex index = indexAt(event->position().toPoint());
  setDragEnabled(index.isValid() && selectionModel()->isSelected(index));
  QTableView::mousePressEvent(event);
}

// Typed letters edit the cell (when editable) rather than search the rows.
void CGridCtrl::keyboardSearch(const QString&) {}
