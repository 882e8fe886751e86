// Dialog units: window layouts given in quarters of the average character
// width and eighths of the character height of the dialog's font, so that
// they scale with the font the desktop uses.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QSize>

class DialogUnits {
 public:
  explicit DialogUnits(const QFontMetrics& metrics)
      : m_base_x((metrics.horizontalAdvance(
                      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                      26 +
                  1) /
                 2),
        m_base_y(metrics.height()) {}

  int x(int units) const { return (units * m_base_x + 2) / 4; }
  int y(int units) const { return (units * m_base_y + 4) / 8; }
  QSize size(int width, int height) const { return {x(width), y(height)}; }
  QRect rect(int left, int top, int width, int height) const {
    return {x(left), y(top), x(width), y(height)};
  }

 private:
  int m_base_x;
  int m_base_y;
};
