// Paints, measures and edits the data cells of a CGridCtrl through their
// cell classes, and shows the title tip of a cell whose text is cut off;
// Qt's styled delegate supplies the editor's key handling (Enter commits,
// Escape cancels, leaving the editor commits).
#pragma once

#include <QStyledItemDelegate>

class CGridCtrl;

class GridCellDelegate : public QStyledItemDelegate {
 public:
  explicit GridCellDelegate(CGridCtrl& grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  int Row(const QModelIndex& index) const;

  CGridCtrl& m_grid;
};

// Shows the whole text of cell (row, column) of `grid` as a tooltip at the
// event's position when the text is cut off, and hides any tooltip
// otherwise.
void ShowTitleTip(const CGridCtrl& grid, int row, int column, const QHelpEvent& event,
                  QWidget* widget, const QRect& cell);
