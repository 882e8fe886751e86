/*
 * Draws three texts into the same rectangle, set apart only by their horizontal alignment, and
 * then underlines it.
 */
#include "gui/grid/print_banner.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

void PrintPageBanner(QPainter& painter, const QRect& area, const QFont& print_font,
                     const QString& left, const QString& centre, const QString& right) {
  // Pairs with the restore at the end, which undoes the font, pen and background mode set between
  // them.
  painter.save();
  QFont bold(print_font);
  bold.setWeight(QFont::Bold);
  painter.setFont(bold);
  painter.setPen(Qt::black);
  // Text is drawn without a filled box behind it.
  painter.setBackgroundMode(Qt::TransparentMode);
  constexpr int kLine = Qt::AlignVCenter | Qt::TextSingleLine;
  painter.drawText(area, Qt::AlignLeft | kLine, left);
  painter.drawText(area, Qt::AlignHCenter | kLine, centre);
  painter.drawText(area, Qt::AlignRight | kLine, right);
  painter.setPen(QPen(Qt::black, 0));  // cosmetic: one device pixel wide
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.restore();
}
