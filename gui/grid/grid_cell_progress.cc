#include "gui/grid/grid_cell_progress.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <utility>

#include "common/support/readable_colour.h"
#include "gui/grid/grid_ctrl.h"

namespace {

// Space between the cell text and the percentage.
constexpr int kPercentGap = 8;

// Only the raster engine (images, pixmaps, widgets) carries out raster
// operations; others, such as PDF and printers, take them for plain painting.
bool DoesRasterOperations(const QPainter& painter) {
  return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

constexpr ColourRef kWhite = MakeColourRef(255, 255, 255);
constexpr ColourRef kBlack = MakeColourRef(0, 0, 0);

bool IsLight(const QColor& colour) { return RelativeLuminance(ToColourRef(colour)) > 0.5; }

// The bar of a look, or the class's initial values for a look without one.
GridBar BarOf(const GridCellLook& look) { return look.data.bar.value_or(GridBar{}); }

// `edge` moved to the nearer end of the character it falls within, when it
// falls within one of `text` drawn from `left`; elsewhere it stays.
int BetweenCharacters(int edge, const QString& text, int left, const QFontMetrics& metrics) {
  int before = left;
  for (qsizetype end = 1; end <= text.size(); ++end) {
    if (end < text.size() && text[end].isLowSurrogate()) continue;
    const int after = left + metrics.horizontalAdvance(text.left(end));
    if (edge > before && edge < after) return edge - before <= after - edge ? before : after;
    before = after;
  }
  return edge;
}

}  // namespace

std::int32_t CGridCellProgress::SetShowPercent(std::int32_t show) {
  return std::exchange(m_bar.show_percent, show);
}

void CGridCellProgress::SetRange(std::int32_t lower, std::int32_t upper) {
  SetLower(lower);
  SetUpper(upper);
}

void CGridCellProgress::GetRange(std::int32_t& lower, std::int32_t& upper) const {
  lower = m_bar.lower;
  upper = m_bar.upper;
}

QWidget* CGridCellProgress::Edit(QWidget*, const GridCellLook&) { throw not_editable_error(); }

bool CGridCellProgress::Draw(QPainter& painter, const GridCellLook& look, const QRect& rect,
                             bool erase) {
  if (!GetGrid() || rect.isEmpty()) return false;
  painter.save();
  DrawBackground(painter, look, rect, erase);
  const GridBar bar = BarOf(look);
  PaintQuality(painter, look, LayOut(bar, look, painter.fontMetrics(), rect, 1), BarColour(bar));
  painter.restore();
  return true;
}

bool CGridCellProgress::PrintCell(QPainter& painter, const GridCellLook& look, const QRect& rect) {
  if (!GetGrid() || rect.isEmpty()) return false;
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setPen(PrintTextColour(painter, look));
  const GridBar bar = BarOf(look);
  // Every device with colours prints the bar; a two-colour one could not show it.
  const std::optional<QColor> bar_colour =
      IsTwoColourDevice(painter) ? std::nullopt : std::optional(BarColour(bar));
  PaintQuality(painter, look, LayOut(bar, look, painter.fontMetrics(), rect, PrintLength(1)),
               bar_colour);
  painter.restore();
  return true;
}

CGridCellProgress::Layout CGridCellProgress::LayOut(const GridBar& bar, const GridCellLook& look,
                                                    const QFontMetrics& metrics, const QRect& rect,
                                                    int unit) {
  Layout layout;
  layout.text_area = rect.adjusted(unit, unit, -unit, -unit);
  if (!bar.show_percent) return layout;
  double fraction = 0.0;
  if (bar.lower != bar.upper) {
    fraction = (static_cast<double>(bar.position) - bar.lower) /
               (static_cast<double>(bar.upper) - bar.lower);
  }
  const double whole = std::clamp(fraction * 100 + 0.5, double{INT_MIN}, double{INT_MAX});
  layout.percent = QString::asprintf("%i%%", static_cast<int>(whole));
  const QSize size = metrics.size(Qt::TextSingleLine, layout.percent);
  layout.percent_area = QRect(rect.left() + rect.width() - size.width(), layout.text_area.top(),
                              size.width(), size.height());
  layout.text_area.setRight(layout.percent_area.left() - 1 - kPercentGap * unit);
  layout.text_area.setHeight(size.height());
  // A position outside the range must not paint over the neighbouring cells.
  // Its edge goes between two characters: the texts under the bar turn
  // inverted, and a character half in one colour and half in the other
  // would be hard to read.
  const QString text = GridTextToQString(look.data.text);
  int edge = rect.left() + static_cast<int>(rect.width() * std::clamp(fraction, 0.0, 1.0));
  edge = BetweenCharacters(
      edge, text, metrics.boundingRect(layout.text_area, look.format, text).left(), metrics);
  edge = BetweenCharacters(edge, layout.percent, layout.percent_area.left(), metrics);
  layout.bar = QRect(rect.left(), rect.top(), std::clamp(edge - rect.left(), 0, rect.width()),
                     rect.height());
  return layout;
}

void CGridCellProgress::PaintQuality(QPainter& painter, const GridCellLook& look,
                                     const Layout& layout, std::optional<QColor> bar_colour) {
  const QString text = GridTextToQString(look.data.text);
  const auto draw_texts = [&] {
    if (!layout.percent.isEmpty()) {
      painter.drawText(layout.percent_area, Qt::TextSingleLine, layout.percent);
    }
    painter.drawText(layout.text_area, look.format, text);
  };
  draw_texts();
  if (!bar_colour || layout.bar.isEmpty()) return;
  const QColor ink = painter.pen().color();
  if (IsLight(ink)) {
    // Light text on a dark background: the operation below would turn the
    // bar nearly white. The bar is painted as it is, and the texts on it in
    // black or white, whichever reads better there.
    painter.fillRect(layout.bar, *bar_colour);
    painter.setClipRect(layout.bar, Qt::IntersectClip);
    const ColourRef bar_ref = ToColourRef(*bar_colour);
    painter.setPen(ContrastRatio(bar_ref, kWhite) >= ContrastRatio(bar_ref, kBlack) ? Qt::white
                                                                                    : Qt::black);
    draw_texts();
    return;
  }
  if (DoesRasterOperations(painter)) {
    // Brush OR NOT destination: white becomes the bar colour, black white.
    painter.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
    painter.fillRect(layout.bar, *bar_colour);
    return;
  }
  // The same look without raster operations: the bar, then the texts again
  // where it covers them, in the colour the operation would give them.
  const QColor inverted(bar_colour->red() | (255 - ink.red()),
                        bar_colour->green() | (255 - ink.green()),
                        bar_colour->blue() | (255 - ink.blue()));
  painter.fillRect(layout.bar, *bar_colour);
  painter.setClipRect(layout.bar, Qt::IntersectClip);
  painter.setPen(inverted);
  draw_texts();
}

QColor CGridCellProgress::BarColour(const GridBar& bar) const {
  return bar.colour == kDefaultColour ? GetGrid()->palette().color(QPalette::Highlight)
                                      : ToQColor(bar.colour);
}
