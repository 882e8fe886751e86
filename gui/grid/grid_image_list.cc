#include "gui/grid/grid_image_list.h"

#include <QPainter>
#include <QRect>

int GridImageList::Add(const QIcon& image) {
  images_.push_back(image);
  return GetImageCount() - 1;
}

bool GridImageList::Draw(QPainter& painter, int index, const QRect& target) const {
  if (index < 0 || index >= GetImageCount()) return false;
  images_[index].paint(&painter, target);
  return true;
}
