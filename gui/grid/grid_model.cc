#include "gui/grid/grid_model.h"

#include <QMimeData>

#include "gui/grid/grid_ctrl.h"

GridModel::GridModel(CGridCtrl& grid) : QAbstractTableModel(&grid), grid_(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.GetRowCount() - grid_.GetFixedRowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.GetColumnCount();
}

QVariant GridModel::TitleTip(int row, int column) const {
  if (!grid_.IsTextCutOff(row, column)) return {};
  // Rich text with the cell's text escaped, so a text such as "<b>" shows as
  // it stands; pre-wrap keeps its spaces.
  return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
      .arg(GridTextToQString(grid_.GetItemText(row, column)).toHtmlEscaped());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + grid_.GetFixedRowCount();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return GridTextToQString(grid_.GetItemText(row, index.column()));
    case Qt::ToolTipRole:
      return TitleTip(row, index.column());
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || grid_.GetFixedRowCount() == 0) return {};
  switch (role) {
    case Qt::DisplayRole:
      return GridTextToQString(grid_.GetItemText(0, section));
    case Qt::ToolTipRole:
      return TitleTip(0, section);
    default:
      return {};
  }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  if (grid_.IsCellEditable(index.row() + grid_.GetFixedRowCount(), index.column())) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  return grid_.SetItemText(index.row() + grid_.GetFixedRowCount(), index.column(),
                           value.toString().toStdString());
}

QStringList GridModel::mimeTypes() const { return {QStringLiteral("text/plain")}; }

// A dragged cell carries its text; several selected cells carry the text
// that copying them would give.
QMimeData* GridModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  auto* mime = new QMimeData;
  if (indexes.size() == 1) {
    const QModelIndex& index = indexes.front();
    mime->setText(GridTextToQString(
        grid_.GetItemText(index.row() + grid_.GetFixedRowCount(), index.column())));
  } else {
    mime->setText(QString::fromStdString(grid_.GetSelectedText()));
  }
  return mime;
}
