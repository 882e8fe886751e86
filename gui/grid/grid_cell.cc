#include "gui/grid/grid_cell.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "gui/grid/grid_ctrl.h"

namespace {

bool HasImage(const CGridCtrl& grid, int row, int column) {
  const int image = grid.GetItemImage(row, column);
  return image >= 0 && image < grid.GetImageList().GetImageCount();
}

}  // namespace

const GridCellDefaults& CGridCell::GetDefaultCell(int row) const {
  return m_grid->GetDefaultCell(row);
}

QRect CGridCell::DrawBackground(QPainter& painter, int row, int column, const QRect& rect,
                                bool erase) const {
  const QPalette& palette = m_grid->palette();
  const GridCellDefaults& defaults = GetDefaultCell(row);
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setFont(defaults.font);
  painter.setBrush(Qt::NoBrush);
  if (row < m_grid->GetFixedRowCount()) {
    if (erase) {
      // A raised button face: light edges at the top and left, dark ones at
      // the bottom and right, which also part the headings.
      painter.fillRect(rect, palette.button());
      painter.setPen(palette.color(QPalette::Light));
      painter.drawLine(rect.topLeft(), rect.topRight());
      painter.drawLine(rect.topLeft(), rect.bottomLeft());
      painter.setPen(palette.color(QPalette::Dark));
      painter.drawLine(rect.bottomLeft(), rect.bottomRight());
      painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    painter.setPen(palette.color(QPalette::ButtonText));
  } else {
    const unsigned state = m_grid->GetItemState(row, column);
    const bool selected = state & GridCellState::Selected;
    if (erase) painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    if (state & GridCellState::Focused) {
      painter.setPen(palette.color(QPalette::Text));
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    const ColourRef colour = m_grid->GetItemFgColour(row, column);
    if (selected) {
      painter.setPen(palette.color(QPalette::HighlightedText));
    } else if (colour != kDefaultColour) {
      painter.setPen(ToQColor(colour));
    } else {
      painter.setPen(palette.color(QPalette::Text));
    }
  }
  return rect.adjusted(defaults.margin, defaults.margin, -defaults.margin, -defaults.margin);
}

bool CGridCell::Draw(QPainter& painter, int row, int column, const QRect& rect, bool erase) {
  if (!m_grid || rect.isEmpty()) return false;
  painter.save();
  QRect content = DrawBackground(painter, row, column, rect, erase);
  if (HasImage(*m_grid, row, column)) {
    constexpr int size = GridImageList::kImageSize;
    const QRect target(content.left(), content.top() + (content.height() - size) / 2, size, size);
    m_grid->GetImageList().Draw(painter, m_grid->GetItemImage(row, column), target);
    content.setLeft(target.right() + 1 + GetDefaultCell(row).margin);
  }
  painter.drawText(content, m_grid->GetItemFormat(row, column),
                   GridTextToQString(m_grid->GetItemText(row, column)));
  painter.restore();
  return true;
}

bool CGridCell::PrintCell(QPainter& painter, int row, int column, const QRect& rect) {
  if (!m_grid || rect.isEmpty()) return false;
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setPen(PrintTextColour(painter, row));
  const int margin = PrintLength(GetDefaultCell(row).margin);
  QRect content = rect.adjusted(margin, margin, -margin, -margin);
  if (HasImage(*m_grid, row, column)) {
    const int size = PrintLength(GridImageList::kImageSize);
    const QRect target(content.left(), content.top() + (content.height() - size) / 2, size, size);
    m_grid->GetImageList().Print(painter, m_grid->GetItemImage(row, column), target);
    content.setLeft(target.right() + 1 + margin);
  }
  painter.drawText(content, m_grid->GetItemFormat(row, column),
                   GridTextToQString(m_grid->GetItemText(row, column)));
  painter.restore();
  return true;
}

QColor CGridCell::PrintTextColour(const QPainter& painter, int row) const {
  if (!m_grid->GetShadedPrinting()) return Qt::black;
  const bool heading = row < m_grid->GetFixedRowCount();
  const QColor colour = m_grid->palette().color(heading ? QPalette::ButtonText : QPalette::Text);
  if (!IsTwoColourDevice(painter)) return colour;
  const auto scaled = [](int channel, double factor) {
    return static_cast<int>(std::lround(channel * factor));
  };
  return QColor(scaled(colour.red(), 0.30), scaled(colour.green(), 0.59),
                scaled(colour.blue(), 0.11));
}

bool CGridCell::IsTwoColourDevice(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (const auto* printer = dynamic_cast<const QPrinter*>(device)) {
    return printer->colorMode() == QPrinter::GrayScale;
  }
  return device && device->colorCount() == 2;
}

int CGridCell::PrintLength(int pixels) const {
  const double scale = m_grid ? m_grid->GetPrintScale() : 1.0;
  return pixels > 0 ? std::max(1, static_cast<int>(std::lround(pixels * scale))) : 0;
}

QWidget* CGridCell::Edit(QWidget* parent, int row, int) {
  auto* editor = new QLineEdit(parent);
  editor->setObjectName(QStringLiteral("gridCellEditor"));
  editor->setFrame(false);
  editor->setFont(GetDefaultCell(row).font);
  return editor;
}

QSize CGridCell::GetCellExtent(int row, int column) const {
  const GridCellDefaults& defaults = GetDefaultCell(row);
  const QFontMetrics metrics(defaults.font);
  const QString text = GridTextToQString(m_grid->GetItemText(row, column));
  const int flags = m_grid->GetItemFormat(row, column) & Qt::TextSingleLine;
  QSize size = text.isEmpty() ? QSize(0, metrics.height()) : metrics.size(flags, text);
  if (HasImage(*m_grid, row, column)) {
    size.rwidth() += GridImageList::kImageSize + defaults.margin;
    size.setHeight(std::max(size.height(), GridImageList::kImageSize));
  }
  return size + QSize(2 * defaults.margin, 2 * defaults.margin);
}
