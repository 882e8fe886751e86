// The four status images of the results grid, drawn in code so that they
// stay sharp at any device pixel ratio: discs with a black outline and a sign.
#pragma once

#include <QPixmap>

#include "gui/grid/grid_image_list.h"

class QPainter;

// In image-list order.
enum class StatusImage {
  Tick = 0,         // green disc, black tick
  Exclamation = 1,  // yellow disc, black exclamation mark
  Cross = 2,        // red disc, white cross
  Question = 3,     // white disc, black question mark
};

// Paints `image` antialiased into the 16x16 square at the painter's origin.
void PaintStatusImage(QPainter& painter, StatusImage image);

// The image as a 16x16 pixmap of the given device pixel ratio (32x32 device
// pixels at ratio 2), transparent around the disc.
QPixmap StatusImagePixmap(StatusImage image, qreal device_pixel_ratio);

// The four images in order, each at ratios 1 and 2 and as vectors for
// printing.
GridImageList MakeStatusImageList();
