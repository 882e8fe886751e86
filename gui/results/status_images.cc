/*
 * Draws the status images from vector shapes, with one painting routine behind both the pixmaps
 * and the painters given to the image list. It lays down the disc first and the sign over it, then
 * gives the painter back in its former state. One image order runs through the disc colours, the
 * texts and the list, so these must change together.
 */
#include "gui/results/status_images.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <array>

#include "gui/rules/string_table.h"

namespace {

constexpr int kSize = GridImageList::kImageSize;

// Disc colours in image order.
constexpr std::array<QRgb, 4> kDiscColours = {
    qRgb(0x2E, 0xB8, 0x2E),  // Tick: green
    qRgb(0xFF, 0xD2, 0x00),  // Exclamation: yellow
    qRgb(0xDC, 0x1E, 0x1E),  // Cross: red
    qRgb(0xFF, 0xFF, 0xFF),  // Question: white
};

QPen SignPen(Qt::GlobalColor colour, qreal width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void PaintSign(QPainter& painter, StatusImage image) {
  switch (image) {
    case StatusImage::Tick:
      painter.setPen(SignPen(Qt::black, 2.0));
      painter.drawPolyline(QPolygonF({{4.5, 8.3}, {7.0, 10.8}, {11.5, 5.3}}));
      break;
    case StatusImage::Exclamation:
      painter.setPen(SignPen(Qt::black, 2.0));
      painter.drawLine(QPointF(8.0, 4.0), QPointF(8.0, 8.6));
      // The dot is filled without a pen, as the 2.0 stroke would widen its radius from 1.2 to 2.2.
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      painter.drawEllipse(QPointF(8.0, 11.7), 1.2, 1.2);
      break;
    case StatusImage::Cross:
      painter.setPen(SignPen(Qt::white, 2.0));
      painter.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
      painter.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
      break;
    case StatusImage::Question: {
      QPainterPath hook;
      hook.moveTo(5.7, 6.2);
      // The arc starts at the left of a circle around (8.0, 6.1) and runs 200 degrees clockwise
      // over the top, ending a little below the right side, from where the curve leads down to the
      // stem.
      hook.arcTo(QRectF(5.7, 3.8, 4.6, 4.6), 180.0, -200.0);
      hook.quadTo(QPointF(8.0, 8.0), QPointF(8.0, 9.3));
      painter.setPen(SignPen(Qt::black, 1.8));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(hook);
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      painter.drawEllipse(QPointF(8.0, 12.0), 1.1, 1.1);
      break;
    }
  }
}

}  // namespace

void PaintStatusImage(QPainter& painter, StatusImage image) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(QColor(kDiscColours[static_cast<int>(image)]));
  // The half-unit inset keeps the outline whole: one unit wide and centred on the ellipse, it
  // reaches exactly from 0 to 16.
  painter.drawEllipse(QRectF(0.5, 0.5, kSize - 1.0, kSize - 1.0));
  PaintSign(painter, image);
  painter.restore();
}

QPixmap StatusImagePixmap(StatusImage image, qreal device_pixel_ratio) {
  QPixmap pixmap(QSize(kSize, kSize) * device_pixel_ratio);
  // Set before the painter opens, so that the shapes keep their 16-unit coordinates at either
  // ratio.
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  // A new pixmap's pixels are undefined, and nothing paints the corners outside the disc.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  PaintStatusImage(painter, image);
  return pixmap;
}

GridImageList MakeStatusImageList() {
  // The status each image stands for, in the words of the export.
  const QString texts[] = {
      QString::fromStdString(load_string(STR_STATUS_OK)),
      QString::fromStdString(load_string(STR_STATUS_UNSAFE)),
      QString::fromStdString(load_string(STR_STATUS_BAD)),
      QCoreApplication::translate("StatusImages", "Not checked"),
  };
  GridImageList list;
  for (StatusImage image :
       {StatusImage::Tick, StatusImage::Exclamation, StatusImage::Cross, StatusImage::Question}) {
    QIcon icon;
    icon.addPixmap(StatusImagePixmap(image, 1.0));
    icon.addPixmap(StatusImagePixmap(image, 2.0));
    const int index =
        list.Add(icon, [image](QPainter& painter) { PaintStatusImage(painter, image); });
    list.SetText(index, texts[index]);
  }
  return list;
}
