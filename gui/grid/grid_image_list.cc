#include "gui/grid/grid_image_list.h"

#include <QPainter>
#include <QRect>

int GridImageList::Add(const QIcon& image) {
  m_images.push_back(image);
  return GetImageCount() - 1;
}

bool GridImageList::Draw(QPainter& painter, int index, const QRect& target) const {
  if (index < 0 || index >= GetImageCount()) return false;
  m_images[index].paint(&painter, target);
  return true;
}
