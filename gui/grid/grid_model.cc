#include "gui/grid/grid_model.h"

#include <QMimeData>

#include "gui/grid/grid_ctrl.h"

GridModel::GridModel(CGridCtrl& grid) : QAbstractTableModel(&grid), m_grid(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_grid.GetRowCount() - m_grid.GetFixedRowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_grid.GetColumnCount();
}

QVariant GridModel::TitleTip(int row, int column) const {
  if (!m_grid.IsTextCutOff(row, column)) return {};
  // Rich text with the cell's text escaped, so a text such as "<b>" shows as
  // it stands; pre-wrap keeps its spaces.
  return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
      .arg(GridTextToQString(m_grid.GetItemText(row, column)).toHtmlEscaped());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + m_grid.GetFixedRowCount();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return GridTextToQString(m_grid.GetItemText(row, index.column()));
    case Qt::ToolTipRole:
      return TitleTip(row, index.column());
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || m_grid.GetFixedRowCount() == 0) return {};
  switch (role) {
    case Qt::DisplayRole:
      return GridTextToQString(m_grid.GetItemText(0, section));
    case Qt::ToolTipRole:
      return TitleTip(0, section);
    default:
      return {};
  }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  if (m_grid.IsCellEditable(index.row() + m_grid.GetFixedRowCount(), index.column())) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  return m_grid.SetItemText(index.row() + m_grid.GetFixedRowCount(), index.column(),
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
        m_grid.GetItemText(index.row() + m_grid.GetFixedRowCount(), index.column())));
  } else {
    mime->setText(QString::fromStdString(m_grid.GetSelectedText()));
  }
  return mime;
}
