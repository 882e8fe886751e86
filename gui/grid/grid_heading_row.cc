/*
 * Shows the grid's row 0 as a Qt horizontal header. Painting and title tips are handed back to the
 * grid with row number 0, so headings are drawn by the same code as other cells. Mouse handlers
 * keep a flag that is set while a button is held, and the resize signal reads it to tell a user's
 * drag from a width set by code.
 */
#include "gui/grid/grid_heading_row.h"

#include <QHelpEvent>

#include "gui/grid/grid_cell_delegate.h"
#include "gui/grid/grid_ctrl.h"

GridHeadingRow::GridHeadingRow(CGridCtrl& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid) {
  setObjectName(QStringLiteral("gridHeadingRow"));
  setSectionsClickable(false);
  setSectionsMovable(false);
  setHighlightSections(false);
  // Columns are widened and narrowed by dragging the edges of their headings.
  setSectionResizeMode(QHeaderView::Interactive);
  setMinimumSectionSize(0);
  connect(this, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (m_dragging) emit m_grid.ColumnResizedByUser(column, width);
  });
}

void GridHeadingRow::mousePressEvent(QMouseEvent* event) {
  m_dragging = true;
  QHeaderView::mousePressEvent(event);
}

void GridHeadingRow::mouseDoubleClickEvent(QMouseEvent* event) {
  m_dragging = true;
  QHeaderView::mouseDoubleClickEvent(event);
}

void GridHeadingRow::mouseReleaseEvent(QMouseEvent* event) {
  // The base class runs first, so a resize it makes while handling the release still counts as the
  // user's.
  QHeaderView::mouseReleaseEvent(event);
  m_dragging = false;
}

QSize GridHeadingRow::sizeHint() const { return {length(), m_grid.HeadingHeight()}; }

void GridHeadingRow::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
  m_grid.DrawCell(*painter, 0, logical_index, rect);
}

bool GridHeadingRow::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const int column = logicalIndexAt(help->pos());
  // No column lies under the pointer, for example right of the last heading.
  if (column < 0) return QHeaderView::viewportEvent(event);
  const QRect cell(sectionViewportPosition(column), 0, sectionSize(column), height());
  ShowTitleTip(m_grid, 0, column, *help, viewport(), cell);
  return true;
}
