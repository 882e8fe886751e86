#include "gui/grid/grid_cell_progress.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>

#include "gui/grid/grid_ctrl.h"

namespace {

// Space between the cell text and the percentage.
constexpr int kPercentGap = 8;

// Only the raster engine (images, pixmaps, widgets) carries out raster
// operations; others, such as PDF and printers, take them for plain painting.
bool DoesRasterOperations(const QPainter& painter) {
  return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

}  // namespace

std::int32_t CGridCellProgress::SetShowPercent(std::int32_t show) {
  const std::int32_t previous = m_showPercent;
  m_showPercent = show;
  return previous;
}

void CGridCellProgress::SetRange(std::int32_t lower, std::int32_t upper) {
  SetLower(lower);
  SetUpper(upper);
}

void CGridCellProgress::GetRange(std::int32_t& lower, std::int32_t& upper) const {
  lower = m_lower;
  upper = m_upper;
}

QWidget* CGridCellProgress::Edit(QWidget*, int, int) { throw not_editable_error(); }

bool CGridCellProgress::Draw(QPainter& painter, int row, int column, const QRect& rect,
                             bool erase) {
  CGridCtrl* grid = GetGrid();
  if (!grid || rect.isEmpty()) return false;
  painter.save();
  DrawBackground(painter, row, column, rect, erase);

  QRect text_area = rect.adjusted(1, 1, -1, -1);
  double fraction = 0.0;
  QString percent;
  QRect percent_area;
  if (m_showPercent) {
    if (m_lower != m_upper) {
      fraction =
          (static_cast<double>(m_position) - m_lower) / (static_cast<double>(m_upper) - m_lower);
    }
    const double whole = std::clamp(fraction * 100 + 0.5, double{INT_MIN}, double{INT_MAX});
    percent = QString::asprintf("%i%%", static_cast<int>(whole));
    const QSize size = painter.fontMetrics().size(Qt::TextSingleLine, percent);
    percent_area = QRect(rect.left() + rect.width() - size.width(), text_area.top(), size.width(),
                         size.height());
    painter.drawText(percent_area, Qt::TextSingleLine, percent);
    text_area.setRight(percent_area.left() - 1 - kPercentGap);
    text_area.setHeight(size.height());
  }
  const int format = grid->GetItemFormat(row, column);
  const QString text = GridTextToQString(grid->GetItemText(row, column));
  painter.drawText(text_area, format, text);

  // A position outside the range must not paint over the neighbouring cells.
  const int bar_width = static_cast<int>(rect.width() * std::clamp(fraction, 0.0, 1.0));
  if (bar_width > 0) {
    const QRect bar(rect.left(), rect.top(), bar_width, rect.height());
    const QColor colour = m_barColour == kDefaultColour ? grid->palette().color(QPalette::Highlight)
                                                        : ToQColor(m_barColour);
    if (DoesRasterOperations(painter)) {
      // Brush OR NOT destination: white becomes the bar colour, black white.
      painter.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
      painter.fillRect(bar, colour);
    } else {
      // The same look without raster operations: the bar, then the texts
      // again in white where the bar covers them.
      painter.fillRect(bar, colour);
      painter.setClipRect(bar, Qt::IntersectClip);
      painter.setPen(Qt::white);
      if (!percent.isEmpty()) painter.drawText(percent_area, Qt::TextSingleLine, percent);
      painter.drawText(text_area, format, text);
    }
  }
  painter.restore();
  return true;
}
