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
      : m_baseX((metrics.horizontalAdvance(
                     QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                     26 +
                 1) /
                2),
        m_baseY(metrics.height()) {}

  int x(int units) const { return (units * m_baseX + 2) / 4; }
  int y(int units) const { return (units * m_baseY + 4) / 8; }
  QSize size(int width, int height) const { return {x(width), y(height)}; }
  QRect rect(int left, int top, int width, int height) const {
    return {x(left), y(top), x(width), y(height)};
  }

 private:
  int m_baseX;
  int m_baseY;
};
