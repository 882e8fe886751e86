#include "gui/grid/grid_cell.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/support/readable_colour.h"
#include "gui/grid/grid_ctrl.h"

namespace {

// The part of `text` that a cell `width` pixels wide shows: all of it, but a
// single-line, left-aligned text far wider than its cell is cut well past
// the cell's right edge, so that painting a long text lays out only about
// what can be seen. What lies past the edge is clipped anyway.
QString VisiblePart(const QString& text, int format, const QFontMetrics& metrics, int width) {
  const bool left_aligned_line =
      (format & Qt::TextSingleLine) && (format & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
  const int average = std::max(1, metrics.averageCharWidth());
  // With a width of 100 and an average of 7 this keeps 2 * 14 + 8 = 36 characters.
  qsizetype keep = 2 * (std::max(width, 0) / average) + 8;
  // Other alignments need the text's full width to place it. The size test also makes the index on
  // the next line valid.
  if (!left_aligned_line || text.size() <= keep || text.isRightToLeft()) return text;
  // A cut between the two halves of a surrogate pair would leave a broken last character, so the
  // pair is kept whole.
  if (text[keep - 1].isHighSurrogate()) ++keep;
  // In the example above, the 36 characters must measure at least 114 pixels, or the whole text is
  // returned.
  QString part = text.left(keep);
  // Characters narrower than the average could still all be visible.
  if (metrics.horizontalAdvance(part) < width + 2 * average) return text;
  return part;
}

// Whether every piece of `text` between two places where a line may break
// is at most `width` wide.
bool PartsFit(const QFontMetrics& metrics, const QString& text, int width) {
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype start = 0;
  while (breaks.toNextBoundary() != -1) {
    const qsizetype end = breaks.position();
    if (metrics.horizontalAdvance(text.mid(start, end - start).trimmed()) > width) return false;
    start = end;
  }
  return true;
}

}  // namespace

bool CGridCell::HasImage(const GridCellLook& look) const {
  // An index past the end of the list counts as no image, so neither painting nor measuring
  // reserves room for it.
  return look.data.image >= 0 && look.data.image < m_grid->GetImageList().GetImageCount();
}

QRect CGridCell::DrawBackground(QPainter& painter, const GridCellLook& look, const QRect& rect,
                                bool erase) const {
  const QPalette& palette = m_grid->palette();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setFont(look.defaults.font);
  painter.setBrush(Qt::NoBrush);
  if (look.heading) {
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
    const bool selected = look.state & GridCellState::Selected;
    if (erase) painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    if (look.state & GridCellState::Focused) {
      painter.setPen(palette.color(QPalette::Text));
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (selected) {
      painter.setPen(palette.color(QPalette::HighlightedText));
    } else if (look.data.text_colour != kDefaultColour) {
      // A colour chosen for one background stays readable on a light and
      // on a dark one alike.
      const QColor base = palette.color(QPalette::Base);
      painter.setPen(ToQColor(ReadableOn(look.data.text_colour, ToColourRef(base))));
    } else {
      painter.setPen(palette.color(QPalette::Text));
    }
  }
  const int margin = look.defaults.margin;
  return rect.adjusted(margin, margin, -margin, -margin);
}

bool CGridCell::Draw(QPainter& painter, const GridCellLook& look, const QRect& rect, bool erase) {
  if (!m_grid || rect.isEmpty()) return false;
  painter.save();
  QRect content = DrawBackground(painter, look, rect, erase);
  if (HasImage(look)) {
    constexpr int size = GridImageList::kImageSize;
    const QRect target(content.left(), content.top() + (content.height() - size) / 2, size, size);
    m_grid->GetImageList().Draw(painter, look.data.image, target);
    content.setLeft(target.right() + 1 + look.defaults.margin);
  }
  QString text = VisiblePart(GridTextToQString(look.data.text), look.format, painter.fontMetrics(),
                             content.width());
  // A line cut at the cell's edge ends in an ellipsis, so that it does not
  // read as the whole text.
  if (look.format & Qt::TextSingleLine)
    text = painter.fontMetrics().elidedText(text, Qt::ElideRight, content.width());
  painter.drawText(content, look.format, text);
  painter.restore();
  return true;
}

bool CGridCell::PrintCell(QPainter& painter, const GridCellLook& look, const QRect& rect) {
  if (!m_grid || rect.isEmpty()) return false;
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setPen(PrintTextColour(painter, look));
  const QRect area = PrintTextArea(look, rect);
  if (HasImage(look)) {
    const int size = PrintLength(GridImageList::kImageSize);
    const QRect content = rect.adjusted(PrintLength(look.defaults.margin), 0, 0, 0);
    // The left edge must agree with PrintTextArea, which reserves a margin, the image and another
    // margin before the text.
    const QRect target(content.left(), rect.top() + (rect.height() - size) / 2, size, size);
    m_grid->GetImageList().Print(painter, look.data.image, target);
  }
  const QString text = GridTextToQString(look.data.text);
  painter.drawText(area, PrintFormat(painter.fontMetrics(), look, text, area), text);
  painter.restore();
  return true;
}

int CGridCell::PrintHeight(const QFontMetrics& metrics, const GridCellLook& look, int width,
                           int height) const {
  const QRect area = PrintTextArea(look, QRect(0, 0, width, height));
  const QString text = GridTextToQString(look.data.text);
  const int format = PrintFormat(metrics, look, text, area);
  // An unchanged format means that the text needs no wrapping; without any width there is nothing
  // to wrap into.
  if (format == look.format || area.width() <= 0) return height;
  // The huge height leaves the wrapped text unlimited, while the division keeps sums on it within
  // int.
  const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), INT_MAX / 4), format, text);
  // Puts back the top and bottom margins: 45 pixels of text with printed margins of 4 need 53.
  return std::max(height, needed.height() + 2 * PrintLength(look.defaults.margin));
}

QRect CGridCell::PrintTextArea(const GridCellLook& look, const QRect& rect) const {
  const int margin = PrintLength(look.defaults.margin);
  QRect area = rect.adjusted(margin, margin, -margin, -margin);
  // With a printed margin of 4 and a printed image of 32, the text starts 40 from the cell's left
  // edge.
  if (HasImage(look)) area.setLeft(area.left() + PrintLength(GridImageList::kImageSize) + margin);
  return area;
}

int CGridCell::PrintFormat(const QFontMetrics& metrics, const GridCellLook& look,
                           const QString& text, const QRect& area) {
  if (metrics.horizontalAdvance(text) <= area.width()) return look.format;
  const int kept = look.format & ~(Qt::TextSingleLine | Qt::AlignHorizontal_Mask |
                                   Qt::AlignVertical_Mask | Qt::TextWordWrap);
  // Lines break where a line may (after a hyphen, at a space), so that a
  // hyphenated form keeps its parts whole; anywhere only when a part alone
  // is wider than the cell.
  return kept | (PartsFit(metrics, text, area.width()) ? Qt::TextWordWrap : Qt::TextWrapAnywhere) |
         Qt::AlignLeft | Qt::AlignTop;
}

QColor CGridCell::PrintTextColour(const QPainter& painter, const GridCellLook& look) const {
  if (!m_grid->GetShadedPrinting()) return Qt::black;
  const QColor colour =
      m_grid->palette().color(look.heading ? QPalette::ButtonText : QPalette::Text);
  if (!IsTwoColourDevice(painter)) return colour;
  // Each channel is scaled on its own, not summed into a grey: (200, 100, 100) becomes (60, 59,
  // 11).
  const auto scaled = [](int channel, double factor) {
    return static_cast<int>(std::lround(channel * factor));
  };
  return QColor(scaled(colour.red(), 0.30), scaled(colour.green(), 0.59),
                scaled(colour.blue(), 0.11));
}

bool CGridCell::IsTwoColourDevice(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  // A null device fails this cast as well and is caught by the test in the last return.
  if (const auto* printer = dynamic_cast<const QPrinter*>(device)) {
    return printer->colorMode() == QPrinter::GrayScale;
  }
  return device && device->colorCount() == 2;
}

int CGridCell::PrintLength(int pixels) const {
  const double scale = m_grid ? m_grid->GetPrintScale() : 1.0;
  // A positive length never vanishes: 2 pixels at a scale of 0.2 round to 0 and become 1. Zero and
  // negative lengths give 0.
  return pixels > 0 ? std::max(1, static_cast<int>(std::lround(pixels * scale))) : 0;
}

QWidget* CGridCell::Edit(QWidget* parent, const GridCellLook& look) {
  auto* editor = new QLineEdit(parent);
  editor->setObjectName(QStringLiteral("gridCellEditor"));
  editor->setFrame(false);
  editor->setFont(look.defaults.font);
  return editor;
}

QSize CGridCell::GetCellExtent(const GridCellLook& look) const {
  const int margin = look.defaults.margin;
  const QFontMetrics metrics(look.defaults.font);
  const QString text = GridTextToQString(look.data.text);
  // Alignment does not affect the size; without the single-line flag, line breaks in the text add
  // height.
  const int flags = look.format & Qt::TextSingleLine;
  // An empty cell still gets the height of one line.
  QSize size = text.isEmpty() ? QSize(0, metrics.height()) : metrics.size(flags, text);
  if (m_grid && HasImage(look)) {
    size.rwidth() += GridImageList::kImageSize + margin;
    size.setHeight(std::max(size.height(), GridImageList::kImageSize));
  }
  return size + QSize(2 * margin, 2 * margin);
}
