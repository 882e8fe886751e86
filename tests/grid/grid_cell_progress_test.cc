#include "gui/grid/grid_cell_progress.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/support/readable_colour.h"
#include "gui/grid/grid_ctrl.h"

namespace {

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr QSize kCell(200, 20);
const QColor kBarColour(0, 160, 0);

// A quality cell at (1, 1) as the results grid fills it: "%d bits", range
// 0..128, position min(bits, 128). Fonts without antialiasing keep text
// pixels pure black, so the inverted pixels can be compared exactly.
class QualityCellTest : public ::testing::Test {
 protected:
  QualityCellTest() {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(13);
    grid.SetDefaultCell(GridRowKind::Data, {font, 2});
    grid.SetFixedRowCount(1);
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetItemFormat(1, 1, kCentred);
    cell = grid.SetCellType<CGridCellProgress>(1, 1);
  }

  void Rate(int bits, QColor bar = kBarColour) {
    grid.SetItemText(1, 1, std::to_string(bits) + " bits");
    cell->SetRange(0, 128);
    cell->SetBarColour(MakeColourRef(bar.red(), bar.green(), bar.blue()));
    cell->SetPos(std::min(bits, 128));
  }

  // With `through_picture`, painted on the picture engine, which has no
  // raster operations, and replayed into the image.
  QImage Render(bool through_picture = false) {
    QImage image(kCell, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (through_picture) {
      QPicture picture;
      QPainter recorder(&picture);
      grid.DrawCell(recorder, 1, 1, QRect(QPoint(), kCell));
      recorder.end();
      painter.drawPicture(0, 0, picture);
    } else {
      grid.DrawCell(painter, 1, 1, QRect(QPoint(), kCell));
    }
    return image;
  }

  // Where the percentage goes: right edge on the cell's, top of the text area.
  QRect PercentArea(const QString& percent) const {
    const QSize size = QFontMetrics(font).size(Qt::TextSingleLine, percent);
    return QRect(kCell.width() - size.width(), 1, size.width(), size.height());
  }

  // Black texts on white, as a cell without a bar would show them.
  QImage Reference(const QString& percent, const QString& text) const {
    QImage image(kCell, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    const QRect percent_area = PercentArea(percent);
    painter.drawText(percent_area, Qt::TextSingleLine, percent);
    QRect text_area(1, 1, 0, percent_area.height());
    text_area.setRight(percent_area.left() - 9);
    painter.drawText(text_area, kCentred, text);
    return image;
  }

  QFont font;
  CGridCtrl grid;
  CGridCellProgress* cell = nullptr;
};

// Every pixel left of `bar_width` is the bar colour where the reference is
// white and white where the reference has ink; every pixel right of it is
// the reference's.
void ExpectBarOverReference(const QImage& image, const QImage& reference, int bar_width,
                            QColor bar) {
  int inverted = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb expected = x >= bar_width                                 ? reference.pixel(x, y)
                            : reference.pixel(x, y) == qRgb(255, 255, 255) ? bar.rgb()
                                                                           : qRgb(255, 255, 255);
      if (x < bar_width && expected == qRgb(255, 255, 255)) ++inverted;
      ASSERT_EQ(image.pixel(x, y), expected) << "at " << x << "," << y;
    }
  }
  if (bar_width == image.width()) {
    EXPECT_GT(inverted, 0) << "no inverted text";
  }
}

TEST_F(QualityCellTest, QualityShowsBitsPercentageAndBar) {
  struct Case {
    int bits;
    const char* percent;
    int bar_width;
  };
  for (const Case& c : {Case{140, "100%", 200}, Case{32, "25%", 50}, Case{1, "1%", 1}}) {
    SCOPED_TRACE(c.bits);
    Rate(c.bits);
    const QString text = QString::number(c.bits) + " bits";
    ExpectBarOverReference(Render(), Reference(c.percent, text), c.bar_width, kBarColour);
  }
}

TEST_F(QualityCellTest, WithoutRasterOperationsTheCellLooksTheSame) {
  for (int bits : {140, 64}) {
    SCOPED_TRACE(bits);
    Rate(bits);
    EXPECT_EQ(Render(true), Render());
  }
}

// The bar's edge, on the bottom line of the cell, where no text reaches.
int BarEdge(const QImage& image, QColor bar) {
  int edge = 0;
  while (edge < image.width() && image.pixel(edge, image.height() - 1) == bar.rgb()) ++edge;
  return edge;
}

// Where each character of `text` drawn from `left` begins and ends.
QList<std::pair<int, int>> CharacterSpans(const QString& text, int left, const QFont& font) {
  const QFontMetrics metrics(font);
  QList<std::pair<int, int>> spans;
  for (qsizetype end = 1; end <= text.size(); ++end) {
    spans.append({left + metrics.horizontalAdvance(text.left(end - 1)),
                  left + metrics.horizontalAdvance(text.left(end))});
  }
  return spans;
}

TEST_F(QualityCellTest, BarEndsBetweenCharacters) {
  const QFontMetrics metrics(font);
  for (int bits = 1; bits <= 128; ++bits) {
    SCOPED_TRACE(bits);
    Rate(bits);
    const QString text = QString::number(bits) + " bits";
    const QString percent = QString::number((bits * 100 + 64) / 128) + "%";
    const QRect percent_area = PercentArea(percent);
    QRect text_area(1, 1, 0, percent_area.height());
    text_area.setRight(percent_area.left() - 9);
    QList<std::pair<int, int>> spans =
        CharacterSpans(text, metrics.boundingRect(text_area, kCentred, text).left(), font);
    spans.append(CharacterSpans(percent, percent_area.left(), font));
    const int even = bits * kCell.width() / 128;
    const int edge = BarEdge(Render(), kBarColour);
    for (const auto& [begin, end] : spans) {
      EXPECT_FALSE(edge > begin && edge < end) << "the edge at " << edge << " cuts a character";
      // The nearer end of a character that the even edge would cut.
      if (even > begin && even < end) {
        EXPECT_EQ(edge, even - begin <= end - even ? begin : end);
      }
    }
    if (std::none_of(spans.begin(), spans.end(),
                     [&](const auto& span) { return even > span.first && even < span.second; })) {
      EXPECT_EQ(edge, even);
    }
  }
}

// On a dark palette the bar keeps its own colour (the operation used on a
// light one would turn it nearly white) and the text over it reads on it,
// with raster operations or without.
TEST_F(QualityCellTest, OnADarkPaletteTheBarKeepsItsColourAndItsTextReads) {
  QPalette dark = grid.palette();
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Text, Qt::white);
  grid.setPalette(dark);
  Rate(64);
  for (const bool through_picture : {false, true}) {
    SCOPED_TRACE(through_picture ? "without raster operations" : "with raster operations");
    const QImage image = Render(through_picture);
    EXPECT_EQ(image.pixelColor(1, kCell.height() - 2), kBarColour);
    EXPECT_EQ(image.pixelColor(kCell.width() - 1, kCell.height() - 2), QColor(0x2A, 0x2A, 0x2A));
    double best = 1.0;
    for (int y = 0; y < kCell.height(); ++y)
      for (int x = 0; x < kCell.width() / 2; ++x)
        best = std::max(
            best, ContrastRatio(ToColourRef(image.pixelColor(x, y)), ToColourRef(kBarColour)));
    EXPECT_GE(best, kReadableContrast);
  }
}

TEST_F(QualityCellTest, DefaultBarColourIsTheGridHighlight) {
  Rate(140);
  cell->SetBarColour(kDefaultColour);
  EXPECT_EQ(Render().pixel(kCell.width() - 1, kCell.height() - 1),
            grid.palette().color(QPalette::Highlight).rgb());
}

TEST_F(QualityCellTest, HiddenPercentageAndEqualBoundsDrawNoBar) {
  Rate(140);
  EXPECT_EQ(cell->SetShowPercent(0), 1);
  QImage blank(kCell, QImage::Format_RGB32);
  blank.fill(Qt::white);
  {
    QPainter painter(&blank);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(1, 1), kCell - QSize(2, 2)), kCentred, "140 bits");
  }
  EXPECT_EQ(Render(), blank);

  cell->SetShowPercent(1);
  cell->SetRange(5, 5);
  ExpectBarOverReference(Render(), Reference("0%", "140 bits"), 0, kBarColour);
}

TEST_F(QualityCellTest, StartsWithItsDefaults) {
  CGridCellProgress fresh;
  std::int32_t lower = -1, upper = -1;
  fresh.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 100);
  EXPECT_EQ(fresh.GetPos(), 50);
  EXPECT_EQ(fresh.GetBarColour(), kDefaultColour);
  EXPECT_EQ(fresh.SetShowPercent(0), 1);
  QImage image(kCell, QImage::Format_RGB32);
  QPainter painter(&image);
  EXPECT_FALSE(fresh.Draw(painter, GridCellLook{}, QRect(QPoint(), kCell)));  // not in a grid
}

}  // namespace
