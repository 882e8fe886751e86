// The images that grid cells show by index: 16x16 device-independent pixels
// each, with sharper variants for screens of a higher pixel ratio, and
// optionally a vector form that prints sharp at any resolution.
#pragma once

#include <QIcon>

#include <functional>
#include <vector>

class QPainter;
class QRect;

class GridImageList {
 public:
  static constexpr int kImageSize = 16;

  // Paints an image into the kImageSize square at the painter's origin.
  using VectorImage = std::function<void(QPainter&)>;

  // Appends an image, with its vector form when it has one; returns its
  // index.
  int Add(const QIcon& image, VectorImage vector = {});
  // The text that stands for image `index` where it cannot be seen (a screen
  // reader's); empty for an image without one or an index outside the list.
  void SetText(int index, const QString& text);
  QString Text(int index) const;
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  // Image `index` as an icon; a null icon for an index outside the list.
  QIcon Icon(int index) const;
  // Paints image `index` into `target`, using the variant that suits the
  // painter's device; false (nothing painted) for an index outside the list.
  bool Draw(QPainter& painter, int index, const QRect& target) const;
  // Paints image `index` into `target` at the full resolution of a printer:
  // its vector form scaled to the target, or else its largest variant.
  // False (nothing painted) for an index outside the list.
  bool Print(QPainter& painter, int index, const QRect& target) const;

 private:
  struct Image {
    QIcon icon;
    VectorImage vector;
    QString text;
  };
  std::vector<Image> m_images;
};
