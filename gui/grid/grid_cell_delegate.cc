/*
 * Connects Qt's item views to the grid's cell classes. A model index is turned into a grid row and
 * column, the grid supplies the cell's look and the class that handles it, and that class measures
 * the cell or makes its editor; painting goes through the grid's DrawCell. Editing passes text
 * from the model to a line edit and back. Tooltips depend on whether the cell's text is cut off.
 */
#include "gui/grid/grid_cell_delegate.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

#include "gui/grid/grid_ctrl.h"
#include "gui/grid/grid_model.h"

// The grid is also the QObject parent, so it deletes the delegate and the reference held here does
// not outlive it.
GridCellDelegate::GridCellDelegate(CGridCtrl& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

int GridCellDelegate::Row(const QModelIndex& index) const { return m_grid.m_model->RowOf(index); }

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  m_grid.DrawCell(*painter, Row(index), index.column(), option.rect);
}

// The look is fetched once and serves both to choose the cell class and to measure, so the two
// cannot disagree.
QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const GridCellLook look = m_grid.GetCellLook(Row(index), index.column());
  return m_grid.CellClass(Row(index), index.column(), look).GetCellExtent(look);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  const GridCellLook look = m_grid.GetCellLook(Row(index), index.column());
  return m_grid.CellClass(Row(index), index.column(), look).Edit(parent, look);
}

// An editor that is not a QLineEdit is left unfilled, and setModelData likewise stores nothing
// from it. A cell class whose Edit returns another kind of widget needs both methods extended.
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

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  // A cut-off text shows whole; a cell whose text fits shows its own tip.
  const QString tip = index.data(Qt::ToolTipRole).toString();
  // Cut-off text wins over the cell's own tip. A cell with no tip also goes on to ShowTitleTip,
  // which then hides any tip still showing if the text fits.
  if (!tip.isEmpty() && !m_grid.IsTextCutOff(Row(index), index.column())) {
    QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
    return true;
  }
  ShowTitleTip(m_grid, Row(index), index.column(), *event, view->viewport(), option.rect);
  return true;
}

// `cell` is in the coordinates of `widget`; Qt hides the tip once the cursor leaves that
// rectangle.
void ShowTitleTip(const CGridCtrl& grid, int row, int column, const QHelpEvent& event,
                  QWidget* widget, const QRect& cell) {
  if (!grid.IsTextCutOff(row, column)) {
    QToolTip::hideText();
    return;
  }
  // Rich text with the cell's text escaped, so a text such as "<b>" shows as
  // it stands; pre-wrap keeps its spaces.
  const QString tip = QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
                          .arg(GridTextToQString(grid.GetItemText(row, column)).toHtmlEscaped());
  QToolTip::showText(event.globalPos(), tip, widget, cell);
}
