// The four status images of the results grid, drawn in code so that they
// stay sharp at any device pixel ratio: discs with a black outline and a sign.
#pragma once

#include <QPixmap>

#include "gui/grid/grid_image_list.h"
#include "gui/rules/status_look.h"

class QPainter;

// Paints `image` antialiased into the 16x16 square at the painter's origin.
void PaintStatusImage(QPainter& painter, StatusImage image);

// The image as a 16x16 pixmap of the given device pixel ratio (32x32 device
// pixels at ratio 2), transparent around the disc.
QPixmap StatusImagePixmap(StatusImage image, qreal device_pixel_ratio);

// The four images in order, each at ratios 1 and 2 and as vectors for
// printing.
GridImageList MakeStatusImageList();
