// The images that grid cells show by index: 16x16 device-independent pixels
// each, with sharper variants for screens of a higher pixel ratio.
#pragma once

#include <QIcon>

#include <vector>

class QPainter;
class QRect;

class GridImageList {
 public:
  static constexpr int kImageSize = 16;

  // Appends an image; returns its index.
  int Add(const QIcon& image);
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  // Paints image `index` into `target`, using the variant that suits the
  // painter's device; false (nothing painted) for an index outside the list.
  bool Draw(QPainter& painter, int index, const QRect& target) const;

 private:
  std::vector<QIcon> m_images;
};
