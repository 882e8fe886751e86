#include "gui/grid/grid_cell_delegate.h"

#include <QLineEdit>
#include <QPainter>

#include "gui/grid/grid_ctrl.h"

GridCellDelegate::GridCellDelegate(CGridCtrl& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

int GridCellDelegate::Row(const QModelIndex& index) const {
  return index.row() + m_grid.GetFixedRowCount();
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  m_grid.DrawCell(*painter, Row(index), index.column(), option.rect);
}

QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const CGridCell* cell = m_grid.GetCell(Row(index), index.column());
  return cell ? cell->GetCellExtent(Row(index), index.column()) : QSize();
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  CGridCell* cell = m_grid.GetCell(Row(index), index.column());
  return cell ? cell->Edit(parent, Row(index), index.column()) : nullptr;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(index.data(Qt::EditRole).toString());
  }
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) model->setData(index, line->text());
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  editor->setGeometry(option.rect);
}
