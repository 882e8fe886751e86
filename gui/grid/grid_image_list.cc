/*
 * Keeps images in the order they were added, so an index stays valid as the list grows. Painting
 * on screen goes through the icon, printing through the vector form where there is one.
 */
#include "gui/grid/grid_image_list.h"

#include <QPainter>
#include <QRect>

#include <utility>

int GridImageList::Add(const QIcon& image, VectorImage vector) {
  m_images.push_back({image, std::move(vector), {}});
  return GetImageCount() - 1;
}

void GridImageList::SetText(int index, const QString& text) {
  if (index >= 0 && index < GetImageCount()) m_images[index].text = text;
}

QString GridImageList::Text(int index) const {
  if (index < 0 || index >= GetImageCount()) return {};
  return m_images[index].text;
}

QIcon GridImageList::Icon(int index) const {
  if (index < 0 || index >= GetImageCount()) return {};
  return m_images[index].icon;
}

bool GridImageList::Draw(QPainter& painter, int index, const QRect& target) const {
  if (index < 0 || index >= GetImageCount()) return false;
  m_images[index].icon.paint(&painter, target);
  return true;
}

bool GridImageList::Print(QPainter& painter, int index, const QRect& target) const {
  if (index < 0 || index >= GetImageCount()) return false;
  const Image& image = m_images[index];
  if (!image.vector) {
    // QIcon picks its largest variant for a target larger than all of them.
    image.icon.paint(&painter, target);
    return true;
  }
  // The vector form draws in a 16x16 square at the origin, so the painter is moved and stretched
  // to the target: 200 device pixels wide gives a factor of 200 / 16 = 12.5. Restoring keeps that
  // out of later drawing.
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / double{kImageSize}, target.height() / double{kImageSize});
  image.vector(painter);
  painter.restore();
  return true;
}
