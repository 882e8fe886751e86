/*
 * Checks the four status images by single pixels at pixel ratios 1 and 2, then the image list that
 * paints them. kLooks holds the colours expected of each image; At turns its 16x16 points into
 * device pixels, and Near and IsDark judge what is read there. The list test compares a whole
 * painted image with the pixmap, so it leaves the look itself to the first test.
 */
#include "gui/results/status_images.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Look {
  StatusImage image;
  QRgb disc;
  QPointF sign_point;  // a point on the sign, in 16x16 units
  QRgb sign;
};

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

const Look kLooks[] = {
    {StatusImage::Tick, qRgb(0x2E, 0xB8, 0x2E), {8.5, 8.5}, kBlack},
    {StatusImage::Exclamation, qRgb(0xFF, 0xD2, 0x00), {8.0, 6.5}, kBlack},
    {StatusImage::Cross, qRgb(0xDC, 0x1E, 0x1E), {8.0, 8.0}, kWhite},
    {StatusImage::Question, qRgb(0xFF, 0xFF, 0xFF), {8.5, 8.5}, kBlack},
};

// Pixel of `image` at a point given in 16x16 units.
QRgb At(const QImage& image, QPointF point) {
  // QImage::pixel takes device pixels: (8.5, 8.5) reads pixel (8, 8) at ratio 1 and (17, 17) at
  // ratio 2.
  const qreal ratio = image.devicePixelRatio();
  return image.pixel(static_cast<int>(point.x() * ratio), static_cast<int>(point.y() * ratio));
}

// Opaque and less than 16 off in each channel: an expected red of 0xDC (220) accepts 205 to 235.
bool Near(QRgb colour, QRgb expected) {
  return qAlpha(colour) == 255 && std::abs(qRed(colour) - qRed(expected)) < 16 &&
         std::abs(qGreen(colour) - qGreen(expected)) < 16 &&
         std::abs(qBlue(colour) - qBlue(expected)) < 16;
}

bool IsDark(QRgb colour) {
  return qAlpha(colour) > 200 && qRed(colour) < 70 && qGreen(colour) < 70 && qBlue(colour) < 70;
}

TEST(StatusImagesTest, DiscsWithOutlineAndSignAtEachPixelRatio) {
  for (const qreal ratio : {1.0, 2.0}) {
    for (const Look& look : kLooks) {
      SCOPED_TRACE(testing::Message()
                   << "image " << static_cast<int>(look.image) << " at " << ratio);
      const QImage image = StatusImagePixmap(look.image, ratio).toImage();
      ASSERT_EQ(image.size(), QSize(16, 16) * ratio);
      EXPECT_EQ(image.devicePixelRatio(), ratio);
      EXPECT_EQ(qAlpha(At(image, {0.2, 0.2})), 0);  // outside the disc
      for (QPointF outline : {QPointF(8.2, 0.6), QPointF(0.6, 8.2), QPointF(15.4, 8.2)}) {
        EXPECT_TRUE(IsDark(At(image, outline))) << outline.x() << "," << outline.y();
      }
      EXPECT_EQ(At(image, {4.5, 12.5}), look.disc);
      EXPECT_TRUE(Near(At(image, look.sign_point), look.sign));
    }
  }
}

TEST(StatusImagesTest, ImageListPaintsTheVariantOfTheDevice) {
  const GridImageList list = MakeStatusImageList();
  ASSERT_EQ(list.GetImageCount(), 4);
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    QImage painted(QSize(16, 16) * ratio, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(ratio);
    painted.fill(Qt::transparent);
    {
      QPainter painter(&painted);
      EXPECT_TRUE(list.Draw(painter, 2, QRect(0, 0, 16, 16)));
      // One past the last index: Draw must refuse it, and the comparison below would show anything
      // it painted.
      EXPECT_FALSE(list.Draw(painter, 4, QRect(0, 0, 16, 16)));
    }
    // QImage's == compares formats too, so the pixmap's image is converted to the format painted
    // into.
    const QImage drawn = StatusImagePixmap(StatusImage::Cross, ratio)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(painted, drawn);
  }
}

}  // namespace
