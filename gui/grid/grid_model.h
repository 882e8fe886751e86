// The item model through which Qt's table view sees the data rows of a
// CGridCtrl: model row r is grid row r + the fixed row count. Texts are made
// only when the view asks, for the cells it shows.
#pragma once

#include <QAbstractTableModel>

class CGridCtrl;

class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(CGridCtrl& grid);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

  // The grid brackets its changes of shape with these.
  using QAbstractTableModel::beginInsertColumns;
  using QAbstractTableModel::beginInsertRows;
  using QAbstractTableModel::beginRemoveColumns;
  using QAbstractTableModel::beginRemoveRows;
  using QAbstractTableModel::beginResetModel;
  using QAbstractTableModel::endInsertColumns;
  using QAbstractTableModel::endInsertRows;
  using QAbstractTableModel::endRemoveColumns;
  using QAbstractTableModel::endRemoveRows;
  using QAbstractTableModel::endResetModel;

 private:
  // The text a cell shows as its tooltip: its whole text when cut off.
  QVariant TitleTip(int row, int column) const;

  CGridCtrl& m_grid;
};
