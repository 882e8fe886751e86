/*
 * Picks a font by measuring sample characters in each candidate at the requested size, and stops
 * at the first whose advances are all equal.
 */
#include "gui/grid/fixed_width_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <vector>

namespace {

// Narrow, wide and look-alike characters: a proportional font tells them apart.
constexpr char16_t kSample[] = u"il1|IO0WMm.,:_-#@ ";

// The array's closing zero is part of the loop and has to be skipped. A font that reports no width
// at all is refused too, although its advances are equal.
bool HasEqualAdvances(const QFont& font) {
  const QFontMetricsF metrics(font);
  const qreal width = metrics.horizontalAdvance(QChar(kSample[0]));
  for (const char16_t c : kSample)
    if (c != 0 && metrics.horizontalAdvance(QChar(c)) != width) return false;
  return width > 0;
}

QFont Sized(QFont font, int point_size) {
  font.setPointSize(point_size);
  return font;
}

}  // namespace

QFont FixedWidthFont(const QString& preferred, int point_size) {
  const QFont system = Sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), point_size);
  QFont monospace = Sized(QFont(QStringLiteral("monospace")), point_size);
  monospace.setStyleHint(QFont::TypeWriter);
  std::vector<QFont> candidates;
  // Qt silently substitutes another font for a family that is not installed, so `preferred` is
  // tried only when it is listed.
  if (QFontDatabase::families().contains(preferred, Qt::CaseInsensitive))
    candidates.push_back(Sized(QFont(preferred), point_size));
  candidates.insert(candidates.end(), {system, monospace});
  for (const QFont& font : candidates)
    if (HasEqualAdvances(font)) return font;
  for (const QString& family : QFontDatabase::families()) {
    const QFont font = Sized(QFont(family), point_size);
    if (HasEqualAdvances(font)) return font;
  }
  return system;
}
