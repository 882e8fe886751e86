/*
 * Joins a GridModel to a Qt table view so that callers address cells by grid row and column, with
 * the heading counted among the rows. The horizontal header shows the heading and the view shows
 * the data rows, so row numbers pass through the model to become view rows or indexes. Text,
 * images, formats and the read-only flag live in the model, selection and focus in the view's
 * selection model; GetCellLook merges them for drawing. CellClass then picks the object that
 * measures or paints a cell. Changes of rows go to the model first, and the header follows.
 */
#include "gui/grid/grid_ctrl.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <utility>

#include "gui/grid/grid_cell_delegate.h"
#include "gui/grid/grid_heading_row.h"
#include "gui/grid/grid_model.h"

// Black on white, whatever the desktop's theme: paper is white.
QPalette CGridCtrl::PaperPalette() {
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
  // setColor without a group fills the active, inactive and disabled groups alike, so the disabled
  // greys have to come after the loop, which would otherwise overwrite them.
  palette.setColor(QPalette::Disabled, QPalette::Text, qRgb(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, qRgb(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, qRgb(0x80, 0x80, 0x80));
  return palette;
}

CGridCtrl::CGridCtrl(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(this)), m_headingRow(new GridHeadingRow(*this)) {
  setObjectName(QStringLiteral("gridCtrl"));
  // These two objects serve every cell that has no object of its own. They need their grid before
  // anything is drawn: CGridCellProgress::Draw, for one, returns false without it.
  m_ordinaryCell.m_grid = this;
  m_progressCell.m_grid = this;

  setHorizontalHeader(m_headingRow);
  m_headingRow->hide();
  setModel(m_model);
  setItemDelegate(new GridCellDelegate(*this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The style's own minimum section size could otherwise keep rows taller than the height worked
  // out from font, image and margin.
  verticalHeader()->setMinimumSectionSize(0);

  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  // Tab moves the keyboard focus on to the next widget instead of stepping from cell to cell.
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  // EnsureVisible compares the scroll bar's value with section positions, so the bar has to count
  // pixels rather than columns.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  // These calls come last because they size the heading and the rows through the model and the
  // headers set up above.
  SetDefaultCell(GridRowKind::Heading, {font(), 2});
  SetDefaultCell(GridRowKind::Data, {font(), 2});
}

CGridCtrl::~CGridCtrl() = default;

void CGridCtrl::SetDataSource(const GridDataSource* source) { m_model->SetDataSource(source); }

void CGridCtrl::SetImageList(GridImageList images) { m_model->SetImageList(std::move(images)); }

const GridImageList& CGridCtrl::GetImageList() const { return m_model->Images(); }

// Stores the defaults, then derives heights from them. A heading row that exists is measured cell
// by cell; without one the height comes from the font alone, so a 15 pixel font with margin 2
// gives 19. Data rows take the uniform height as their default.
void CGridCtrl::SetDefaultCell(GridRowKind kind, const GridCellDefaults& defaults) {
  m_model->SetDefaults(kind, defaults);
  if (kind == GridRowKind::Heading) {
    if (GetFixedRowCount() > 0) {
      AutoSizeRow(0);
    } else {
      SetHeadingHeight(QFontMetrics(defaults.font).height() + 2 * defaults.margin);
    }
  } else {
    verticalHeader()->setDefaultSectionSize(UniformRowHeight());
  }
  Refresh();
}

const GridCellDefaults& CGridCtrl::GetDefaultCell(int row) const { return m_model->Defaults(row); }

// --- Rows and columns

int CGridCtrl::GetRowCount() const { return m_model->RowCount(); }

int CGridCtrl::GetColumnCount() const { return m_model->ColumnCount(); }

int CGridCtrl::GetFixedRowCount() const { return m_model->FixedRowCount(); }

// Compares the header with the model's fixed row count, so the methods that change rows call this
// after the model has changed, not before. The view is laid out again because the header takes its
// space from the viewport.
void CGridCtrl::FollowHeadingRow() {
  const bool heading = GetFixedRowCount() > 0;
  if (heading == m_headingRow->isVisible()) return;
  m_headingRow->setVisible(heading);
  updateGeometries();
}

void CGridCtrl::SetRowCount(int rows) {
  m_model->SetRowCount(rows);
  FollowHeadingRow();
}

void CGridCtrl::SetColumnCount(int columns) { m_model->SetColumnCount(columns); }

void CGridCtrl::SetFixedRowCount(int rows) {
  m_model->SetFixedRowCount(rows);
  FollowHeadingRow();
}

// A column outside 0..GetColumnCount() means "append": with 3 columns, both -1 and 9 insert at 3,
// and the return value tells the caller so. The heading becomes the text of row 0, so with no rows
// yet it is not stored.
int CGridCtrl::InsertColumn(std::string_view heading, int format, int column) {
  if (column < 0 || column > GetColumnCount()) column = GetColumnCount();
  m_model->InsertColumn(column, format);
  if (GetRowCount() > 0) SetItemText(0, column, heading);
  return column;
}

bool CGridCtrl::DeleteRow(int row) {
  if (!m_model->DeleteRow(row)) return false;
  FollowHeadingRow();
  return true;
}

void CGridCtrl::DeleteAllItems() {
  m_model->Clear();
  FollowHeadingRow();
}

int CGridCtrl::DataRowOf(int row) const { return m_model->DataRowOf(row); }

bool CGridCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= GetColumnCount()) return false;
  m_headingRow->resizeSection(column, std::max(width, 0));
  return true;
}

// Returns -1 for a column that does not exist, which keeps it apart from a column of width 0.
int CGridCtrl::GetColumnWidth(int column) const {
  if (column < 0 || column >= GetColumnCount()) return -1;
  return m_headingRow->sectionSize(column);
}

// The vertical header has sections for the data rows only, so the heading's height is kept in
// m_headingHeight. A data row's height includes its grid line.
int CGridCtrl::GetRowHeight(int row) const {
  if (row < 0 || row >= GetRowCount()) return -1;
  if (row < GetFixedRowCount()) return m_headingHeight;
  return verticalHeader()->sectionSize(m_model->DataRowOf(row));
}

// --- Cells

bool CGridCtrl::IsValid(int row, int column) const { return m_model->IsValid(row, column); }

// The order decides: a cell's own object wins over a bar in its data, and a bar wins over the
// ordinary class. The last two objects are shared by many cells, so what differs between cells has
// to come from the look.
CGridCell& CGridCtrl::CellClass(int row, int column, const GridCellLook& look) const {
  if (CGridCell* own = m_model->OwnCell(row, column)) return *own;
  if (look.data.bar) return m_progressCell;
  return m_ordinaryCell;
}

// The grid keeps ownership of the object. It may be one that many cells share, so a change made
// through the pointer is not confined to this cell.
CGridCell* CGridCtrl::GetCell(int row, int column) const {
  if (!IsValid(row, column)) return nullptr;
  return &CellClass(row, column, m_model->Look(row, column));
}

// Takes ownership of `cell`; an invalid address or a null pointer changes nothing and returns
// null.
CGridCell* CGridCtrl::SetCellType(int row, int column, std::unique_ptr<CGridCell> cell) {
  if (!IsValid(row, column) || !cell) return nullptr;
  // The exact type is compared, so objects of derived classes are kept. A plain CGridCell is
  // replaced by null, which leaves the choice to the cell's data again: GetCell below then returns
  // the progress object if the data has a bar.
  if (typeid(*cell) == typeid(CGridCell)) {
    cell.reset();  // ordinary cells share the grid's object
  } else {
    cell->m_grid = this;
  }
  m_model->SetOwnCell(row, column, std::move(cell));
  return GetCell(row, column);
}

GridCellLook CGridCtrl::GetCellLook(int row, int column) const {
  GridCellLook look = m_model->Look(row, column);
  const QModelIndex index = m_model->IndexOf(row, column);
  // Two invalid indexes compare equal, so without this check a cell that has no index would count
  // as focused whenever the view has no current cell.
  if (index.isValid()) {
    if (selectionModel()->isSelected(index)) look.state |= GridCellState::Selected;
    if (currentIndex() == index) look.state |= GridCellState::Focused;
  }
  return look;
}

std::string_view CGridCtrl::GetItemText(int row, int column) const {
  return m_model->CellData(row, column).text;
}

bool CGridCtrl::SetItemText(int row, int column, std::string_view text) {
  return m_model->SetText(row, column, text);
}

bool CGridCtrl::ResetItemText(int row, int column) { return m_model->ResetText(row, column); }

int CGridCtrl::GetItemImage(int row, int column) const {
  return m_model->CellData(row, column).image;
}

bool CGridCtrl::SetItemImage(int row, int column, int image) {
  return m_model->SetImage(row, column, image);
}

ColourRef CGridCtrl::GetItemFgColour(int row, int column) const {
  return m_model->CellData(row, column).text_colour;
}

bool CGridCtrl::SetItemFgColour(int row, int column, ColourRef colour) {
  return m_model->SetTextColour(row, column, colour);
}

int CGridCtrl::GetItemFormat(int row, int column) const { return m_model->Format(row, column); }

bool CGridCtrl::SetItemFormat(int row, int column, int format) {
  return m_model->SetFormat(row, column, format);
}

unsigned CGridCtrl::GetItemState(int row, int column) const {
  return IsValid(row, column) ? GetCellLook(row, column).state : 0;
}

// Replaces the whole state rather than adding flags: a flag missing from `state` is taken away.
// For example, ReadOnly | Selected (0x06) on the focus cell makes it read-only and selected and
// removes the focus. If the model refuses the read-only flag, selection and focus stay untouched.
bool CGridCtrl::SetItemState(int row, int column, unsigned state) {
  if (!m_model->SetReadOnly(row, column, state & GridCellState::ReadOnly)) return false;
  const QModelIndex index = m_model->IndexOf(row, column);
  if (index.isValid()) {
    selectionModel()->select(index, state & GridCellState::Selected
                                        ? QItemSelectionModel::Select
                                        : QItemSelectionModel::Deselect);
    if (state & GridCellState::Focused) {
      // NoUpdate moves the focus alone; the selection was settled just above and must not follow
      // it.
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    } else if (currentIndex() == index) {
      selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
  }
  return true;
}

void CGridCtrl::SetEditable(bool editable) { m_model->SetEditable(editable); }

bool CGridCtrl::IsEditable() const { return m_model->IsEditable(); }

bool CGridCtrl::IsCellEditable(int row, int column) const {
  return m_model->IsCellEditable(row, column);
}

// --- View

void CGridCtrl::Refresh() {
  viewport()->update();
  // The header paints on a viewport of its own, which an update of the view's viewport does not
  // reach.
  m_headingRow->viewport()->update();
}

// The height of a data row with one line of text. Images count as soon as the list holds one,
// whether or not a row shows it, so that rows stay equal. With a 16 pixel font, no images, margin
// 2 and grid lines this is 16 + 4 + 1 = 21.
int CGridCtrl::UniformRowHeight() const {
  const GridCellDefaults& data = m_model->Defaults(GridRowKind::Data);
  const int image = GetImageList().GetImageCount() > 0 ? GridImageList::kImageSize : 0;
  const int grid_line = showGrid() ? 1 : 0;
  return std::max(QFontMetrics(data.font).height(), image) + 2 * data.margin + grid_line;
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
  // Starting from one line of text keeps a row without columns from collapsing to nothing.
  int height = QFontMetrics(defaults.font).height() + 2 * defaults.margin;
  for (int column = 0; column < GetColumnCount(); ++column) {
    const GridCellLook look = m_model->Look(row, column);
    height = std::max(height, CellClass(row, column, look).GetCellExtent(look).height());
  }
  if (row < GetFixedRowCount()) {
    SetHeadingHeight(height);
  } else {
    // The grid line is drawn inside the row's section, so the section needs one pixel more than
    // the tallest cell: 52 becomes 53.
    const int grid_line = showGrid() ? 1 : 0;
    verticalHeader()->resizeSection(m_model->DataRowOf(row), height + grid_line);
  }
}

void CGridCtrl::AutoSizeRows() {
  if (GetFixedRowCount() > 0) AutoSizeRow(0);
  // The uniform height goes first, because it is applied to the rows already there and would undo
  // the heights measured below.
  verticalHeader()->setDefaultSectionSize(UniformRowHeight());
  for (int row = GetFixedRowCount(); row < GetRowCount(); ++row) {
    for (int column = 0; column < GetColumnCount(); ++column) {
      // Only a row with a cell that may take several lines needs measuring. One such cell is
      // enough, since AutoSizeRow goes through the whole row.
      if (!(m_model->Format(row, column) & Qt::TextSingleLine)) {
        AutoSizeRow(row);
        break;
      }
    }
  }
}

void CGridCtrl::ResetScrollBars() {
  // The view puts off its layout after model changes; the pending one has to run first so that the
  // scroll ranges are computed from current section sizes.
  executeDelayedItemsLayout();
  updateGeometries();
}

void CGridCtrl::EnsureVisible(int row, int column) {
  if (!IsValid(row, column)) return;
  if (row >= GetFixedRowCount()) {
    scrollTo(m_model->IndexOf(row, column), QAbstractItemView::EnsureVisible);
    return;
  }
  // The heading row is always in view; only the column may need scrolling.
  QScrollBar* bar = horizontalScrollBar();
  const int left = m_headingRow->sectionPosition(column);
  const int right = left + m_headingRow->sectionSize(column);
  if (left < bar->value()) {
    bar->setValue(left);
  } else if (right > bar->value() + viewport()->width()) {
    // Normally the right edge is brought into view. In a column wider than the viewport the start
    // matters more: with left 300, right 700 and a viewport of 250, the smaller of 300 and 450
    // puts the left edge first.
    bar->setValue(std::min(left, right - viewport()->width()));
  }
}

void CGridCtrl::ExpandLastColumn() {
  const int last = GetColumnCount() - 1;
  if (last < 0) return;
  // A vertical scroll bar that appears or goes changes the viewport's width, so this has to be
  // settled before the spare room is measured. A viewport of 500 with columns totalling 420 then
  // gives the last column 80 more; columns that already fill it stay as they are.
  ResetScrollBars();
  const int spare = viewport()->width() - m_headingRow->length();
  if (spare > 0) SetColumnWidth(last, GetColumnWidth(last) + spare);
}

// Measures every row, heading included, so the cost grows with the number of rows. Returns 0 when
// there are no rows and -1 for a column that does not exist.
int CGridCtrl::ContentsWidth(int column) const {
  if (column < 0 || column >= GetColumnCount()) return -1;
  int width = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    const GridCellLook look = m_model->Look(row, column);
    const int grid_line = !look.heading && showGrid() ? 1 : 0;
    width = std::max(width, CellClass(row, column, look).GetCellExtent(look).width() + grid_line);
  }
  return width;
}

// Clips the range to the data cells, since heading cells cannot be selected here. A range with
// nothing left clears the selection: passing -1 for all four, for example, leaves max_row below
// min_row.
void CGridCtrl::SetSelectedRange(int min_row, int min_column, int max_row, int max_column) {
  min_row = std::max(min_row, GetFixedRowCount());
  min_column = std::max(min_column, 0);
  max_row = std::min(max_row, GetRowCount() - 1);
  max_column = std::min(max_column, GetColumnCount() - 1);
  if (min_row > max_row || min_column > max_column) {
    selectionModel()->clearSelection();
    return;
  }
  selectionModel()->select(
      QItemSelection(m_model->IndexOf(min_row, min_column), m_model->IndexOf(max_row, max_column)),
      QItemSelectionModel::ClearAndSelect);
}

// Moves the focus without touching the selection; an address for which the model gives no valid
// index leaves the grid without a focus cell.
void CGridCtrl::SetFocusCell(int row, int column) {
  selectionModel()->setCurrentIndex(m_model->IndexOf(row, column), QItemSelectionModel::NoUpdate);
}

GridCellId CGridCtrl::GetFocusCell() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return {};
  return {m_model->RowOf(current), current.column()};
}

bool CGridCtrl::IsTextCutOff(int row, int column) const {
  if (!IsValid(row, column)) return false;
  const GridCellLook look = m_model->Look(row, column);
  const QSize needed = CellClass(row, column, look).GetCellExtent(look);
  const int grid_line = !look.heading && showGrid() ? 1 : 0;
  // Sections of data cells include the grid line, so a column 100 wide with grid lines offers 99
  // pixels, and a cell needing 100 counts as cut off.
  return needed.width() > GetColumnWidth(column) - grid_line ||
         needed.height() > GetRowHeight(row) - grid_line;
}

std::string CGridCtrl::GetSelectedText() const {
  return m_model->TextOfCells(selectionModel()->selectedIndexes());
}

bool CGridCtrl::DrawCell(QPainter& painter, int row, int column, const QRect& rect,
                         bool erase) const {
  if (!IsValid(row, column)) return false;
  const GridCellLook look = GetCellLook(row, column);
  return CellClass(row, column, look).Draw(painter, look, rect, erase);
}

void CGridCtrl::Copy() {
  const std::string text = GetSelectedText();
  // With nothing to copy, the clipboard keeps what it holds.
  if (!text.empty()) m_clipboard.Put(QString::fromStdString(text));
}

void CGridCtrl::SelectAll() { selectAll(); }

// --- Editing and input

bool CGridCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // The base class can also return true without opening an editor, for instance when one is
  // already open on the cell. Comparing the state before and after makes EditBegun follow real
  // openings only.
  const bool was_editing = state() == QAbstractItemView::EditingState;
  if (!QTableView::edit(index, trigger, event)) return false;
  if (!was_editing && state() == QAbstractItemView::EditingState) {
    m_editing = index;
    emit EditBegun(m_model->RowOf(index), index.column());
  }
  return true;
}

void CGridCtrl::EndEditing() {
  if (!m_editing.isValid()) return;
  // The view's widget of an index is its open editor, when it has one.
  if (QWidget* editor = indexWidget(m_editing)) {
    // The text has to be committed while the editor still exists; closing it then leads through
    // closeEditor, which emits EditEnded.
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
  // m_editing is cleared before the base call, so a second close arriving while the editor goes
  // away finds no edit and EditEnded is not sent twice. The signal comes last, which lets its
  // receiver start a new edit.
  const QPersistentModelIndex edited = std::exchange(m_editing, {});
  QTableView::closeEditor(editor, hint);
  if (edited.isValid()) emit EditEnded(m_model->RowOf(edited), edited.column());
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    Copy();
  } else if (event == QKeySequence::SelectAll) {
    SelectAll();
  } else if (!ResizeColumnByKey(*event)) {
    // Reached only for keys not handled above; ResizeColumnByKey does its work within the
    // condition and returns true when it has resized a column.
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
}

bool CGridCtrl::ResizeColumnByKey(const QKeyEvent& event) {
  enum class Resize { Widen, Narrow, Fit };
  // Plus on the main keys needs Shift on many layouts, so Ctrl+= widens too.
  static constexpr struct {
    Qt::Key key;
    Resize resize;
  } kKeys[] = {{Qt::Key_Plus, Resize::Widen},
               {Qt::Key_Equal, Resize::Widen},
               {Qt::Key_Minus, Resize::Narrow},
               {Qt::Key_0, Resize::Fit}};
  constexpr int kStepCharacters = 2;
  // Ctrl is required, while Shift and the keypad flag are ignored; any other modifier, such as
  // Alt, leaves the key to the view.
  if ((event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::ControlModifier)
    return false;
  const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys), [&event](const auto& entry) {
    return entry.key == event.key();
  });
  // Without a focus cell the column is -1, and the keys then act on the first column.
  const int column = std::max(GetFocusCell().column, 0);
  if (found == std::end(kKeys) || column >= GetColumnCount()) return false;
  const int step = kStepCharacters * fontMetrics().averageCharWidth();
  int width = GetColumnWidth(column);
  switch (found->resize) {
    case Resize::Widen:
      width += step;
      break;
    case Resize::Narrow:
      // One step is the floor, so the keys cannot make a column vanish: with a step of 14, a width
      // of 20 becomes 14, not 6.
      width = std::max(width - step, step);
      break;
    case Resize::Fit:
      width = ContentsWidth(column);
      break;
  }
  SetColumnWidth(column, width);
  EnsureVisible(GetFocusCell().row, column);
  // SetColumnWidth itself does not emit this, so receivers can tell a resize by key from one made
  // by the program.
  emit ColumnResizedByUser(column, width);
  return true;
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
  // Pressing on a selected cell and moving drags its text out; pressing
  // elsewhere and moving selects a range.
  const QModelIndex index = indexAt(event->position().toPoint());
  // The selection is tested before the base class handles the press, because that press may itself
  // select the cell, and every press would then be able to start a drag.
  setDragEnabled(index.isValid() && selectionModel()->isSelected(index));
  QTableView::mousePressEvent(event);
}

// Typed letters edit the cell (when editable) rather than search the rows.
void CGridCtrl::keyboardSearch(const QString&) {}
