#include "gui/grid/grid_heading_row.h"

#include "gui/grid/grid_ctrl.h"

GridHeadingRow::GridHeadingRow(CGridCtrl& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid) {
  setObjectName(QStringLiteral("gridHeadingRow"));
  setSectionsClickable(false);
  setSectionsMovable(false);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Fixed);
  setMinimumSectionSize(0);
}

QSize GridHeadingRow::sizeHint() const { return {length(), m_grid.HeadingHeight()}; }

void GridHeadingRow::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
  m_grid.DrawCell(*painter, 0, logical_index, rect);
}
