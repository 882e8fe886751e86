// The fixed heading row (row 0) of a CGridCtrl: Qt's horizontal header,
// painted cell by cell through the grid's cell classes, with the title tips
// of its cut-off headings. Dragging the edge of a heading resizes its column.
#pragma once

#include <QHeaderView>

class CGridCtrl;

class GridHeadingRow : public QHeaderView {
 public:
  explicit GridHeadingRow(CGridCtrl& grid);

  // The height is the heading row's, as the grid fits it.
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;
  bool viewportEvent(QEvent* event) override;
  // A resize between a press and its release is the user's.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CGridCtrl& m_grid;
  bool m_dragging = false;
};
