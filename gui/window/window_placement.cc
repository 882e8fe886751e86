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
    return CentredIn(primary_area, initial_size);
  }
  const bool on_a_screen = std::any_of(screen_areas.begin(), screen_areas.end(),
                                       [&](const QRect& area) { return area.intersects(stored); });
  if (on_a_screen) return stored;
  return CentredIn(primary_area,
                   stored.size().expandedTo(initial_size).boundedTo(primary_area.size()));
}

bool WindowKnowsItsPosition() { return !QGuiApplication::platformName().startsWith("wayland"); }
