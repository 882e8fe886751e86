#include "gui/window/window_placement.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

QRect CentredIn(const QRect& area, QSize size) {
  QRect rect(QPoint(), size);
  rect.moveCenter(area.center());
  return rect;
}

}  // namespace

QRect InitialWindowRect(const QRect& stored, QSize initial_size, const QList<QRect>& screen_areas,
                        const QRect& primary_area) {
  if (stored.x() == 0 && stored.y() == 0 && stored.width() == 0 && stored.height() == 0) {
    return CentredIn(primary_area, initial_size.boundedTo(primary_area.size()));
  }
  const auto screen = std::find_if(screen_areas.begin(), screen_areas.end(),
                                   [&](const QRect& area) { return area.intersects(stored); });
  const QRect area = screen != screen_areas.end() ? *screen : primary_area;
  // A window never opens larger than its screen, so that settings from a
  // bigger screen, or damaged ones, cannot make it unusable; on a screen
  // smaller than the window's template the settings scroll.
  const QSize size = stored.size().expandedTo(initial_size).boundedTo(area.size());
  if (screen == screen_areas.end()) return CentredIn(primary_area, size);
  // Kept where it was, but moved back so that it ends within the screen.
  const int left = std::max(area.left(), std::min(stored.left(), area.right() + 1 - size.width()));
  const int top = std::max(area.top(), std::min(stored.top(), area.bottom() + 1 - size.height()));
  return QRect(QPoint(left, top), size);
}

bool WindowKnowsItsPosition() { return !QGuiApplication::platformName().startsWith("wayland"); }
