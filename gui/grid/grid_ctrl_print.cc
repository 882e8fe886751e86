// The printing of a CGridCtrl: the whole grid, page by page, with the
// headings repeated and a header and footer on every page.
#include "gui/grid/grid_ctrl.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "gui/grid/grid_model.h"
#include "gui/grid/grid_print_layout.h"

namespace {

// `font` as it prints `fit` times its size on screen, where a screen pixel
// is `scale` device pixels.
QFont PrintFont(const QFont& font, double fit, double scale) {
  QFont printed(font);
  if (font.pointSizeF() > 0) {
    // A point size is a length on paper; the painter makes device pixels of it.
    printed.setPointSizeF(font.pointSizeF() * fit);
  } else {
    printed.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
  }
  return printed;
}

}  // namespace

bool CGridCtrl::Print(QPrinter& printer) {
  if (!printer.isValid()) return false;
  // The page is printed in the paper's colours, the screen's come back after.
  struct PaletteSwap {
    CGridCtrl& grid;
    QPalette screen;
    ~PaletteSwap() { grid.setPalette(screen); }
  } swap{*this, palette()};
  setPalette(PaperPalette());

  // The whole layout comes first, so that every footer knows the page count.
  std::vector<int> widths;
  for (int column = 0; column < GetColumnCount(); ++column) {
    widths.push_back(GetColumnWidth(column));
  }
  const int fixed_rows = GetFixedRowCount();
  const int page_width = printer.width();
  const int page_height = printer.height();
  const double unit = static_cast<double>(printer.logicalDpiX()) / logicalDpiX();
  const int total_width = std::accumulate(widths.begin(), widths.end(), 0);
  // The texts print at their size on screen, or smaller where the columns
  // would not fit the page otherwise; the columns fill the page's width.
  const double scale = GridPrintScale(total_width, unit, page_width);
  const QFont print_font =
      PrintFont(m_model->Defaults(GridRowKind::Data).font, scale / unit, scale);
  const QFont heading_font =
      PrintFont(m_model->Defaults(GridRowKind::Heading).font, scale / unit, scale);
  const int line = QFontMetrics(print_font, &printer).height();
  const QRect header_area(0, 0, page_width, 2 * line);
  const QRect footer_area(0, page_height - 2 * line, page_width, 2 * line);
  const int body_top = header_area.bottom() + 1 + line / 2;
  const int heading_height = fixed_rows > 0 ? GridPrintRowHeight(m_headingHeight, scale) : 0;
  const std::vector<int> edges =
      GridPrintColumnEdges(widths, GridPrintColumnScale(total_width, page_width, scale));

  m_printScale = scale;
  const auto reset_scale = qScopeGuard([this] { m_printScale = 1.0; });
  // Rows grow on paper where a text wraps, so the rows' heights are measured
  // in the printer's pixels before the pages are laid out.
  const QFontMetrics print_metrics(print_font, &printer);
  std::vector<int> heights;
  for (int row = fixed_rows; row < GetRowCount(); ++row) {
    int height = GridPrintRowHeight(GetRowHeight(row), scale);
    if (height > 0) {
      for (int column = 0; column < GetColumnCount(); ++column) {
        const GridCellLook look = m_model->Look(row, column);
        height = CellClass(row, column, look)
                     .PrintHeight(print_metrics, look, edges[column + 1] - edges[column], height);
      }
    }
    heights.push_back(height);
  }
  const std::vector<GridPrintPage> pages =
      GridPrintPages(heights, 1.0, footer_area.top() - body_top - heading_height);

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (page > 0 && !printer.newPage()) return false;
    painter.save();
    PrintHeader(painter, header_area, print_font);
    painter.restore();

    int top = body_top;
    if (fixed_rows > 0) {
      painter.setFont(heading_font);
      top = PrintRow(painter, 0, top, heading_height, edges);
    }
    painter.setFont(print_font);
    for (int index = pages[page].first; index < pages[page].end; ++index) {
      top = PrintRow(painter, index + fixed_rows, top, heights[index], edges);
    }
    painter.setPen(Qt::black);
    painter.drawText(footer_area, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                     QString::asprintf(qUtf8Printable(tr("Page %d of %d")),
                                       static_cast<int>(page + 1), static_cast<int>(pages.size())));
  }
  return painter.end();
}

int CGridCtrl::PrintRow(QPainter& painter, int row, int top, int height,
                        const std::vector<int>& edges) {
  if (height <= 0) return top;
  const QPen grid_line(palette().color(QPalette::Mid),
                       std::max(1, static_cast<int>(std::lround(m_printScale))));
  for (int column = 0; column < GetColumnCount(); ++column) {
    const QRect cell(edges[column], top, edges[column + 1] - edges[column], height);
    if (cell.isEmpty()) continue;
    const GridCellLook look = m_model->Look(row, column);
    CellClass(row, column, look).PrintCell(painter, look, cell);
    if (showGrid()) {
      painter.save();
      painter.setPen(grid_line);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(cell);
      painter.restore();
    }
  }
  return top + height;
}

void CGridCtrl::PrintHeader(QPainter&, const QRect&, const QFont&) {}
