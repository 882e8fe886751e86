#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/grid/grid_cell_progress.h"
#include "gui/grid/grid_ctrl.h"
#include "gui/grid/grid_print_layout.h"
#include "gui/grid/print_banner.h"
#include "tests/helpers/temp_dir.h"
#include "tests/qt/pdf_pages.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kRows = 200;
constexpr char kBanner[] = "Tarvok test banner";
constexpr char kNotice[] = "Legal notice of the test";
constexpr char kDate[] = "2027-01-03";
const QColor kBarColour(200, 0, 200);  // found nowhere else on the page
// Quality of data row r: kBits[(r - 1) % 3], so the first page has a full
// bar, a half bar and a short one.
constexpr int kBits[] = {128, 64, 20};

// Four images, as the results grid has: discs of four colours, with vector
// forms for printing.
GridImageList DiscImages() {
  GridImageList images;
  for (const QColor colour : {Qt::green, Qt::yellow, Qt::red, Qt::white}) {
    const auto paint = [colour](QPainter& painter) {
      painter.setPen(Qt::black);
      painter.setBrush(colour);
      painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    };
    QPixmap pixmap(GridImageList::kImageSize, GridImageList::kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter);
    painter.end();
    images.Add(QIcon(pixmap), paint);
  }
  return images;
}

// The page header of the desktop program, with texts of the test.
class BannerGrid : public CGridCtrl {
 protected:
  void PrintHeader(QPainter& painter, const QRect& header_area, const QFont& print_font) override {
    PrintPageBanner(painter, header_area, print_font, kBanner, kDate, kNotice);
  }
};

// The first word `text`, and the word before it on its line.
std::pair<PdfWord, PdfWord> FindWithPrevious(const std::vector<PdfWord>& words,
                                             const QString& text) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i].text == text && qAbs(words[i].box.top() - words[i - 1].box.top()) < 1) {
      return {words[i - 1], words[i]};
    }
  }
  ADD_FAILURE() << "no word " << text.toStdString();
  return {};
}

bool IsNear(QRgb pixel, QColor colour) {
  return qAbs(qRed(pixel) - colour.red()) < 8 && qAbs(qGreen(pixel) - colour.green()) < 8 &&
         qAbs(qBlue(pixel) - colour.blue()) < 8;
}

// The results grid as the desktop program fills it: a password with its
// status image, a hyphenated form and a quality cell, 200 rows.
class GridPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PdfToolsInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
    grid.SetImageList(DiscImages());
    grid.SetDefaultCell(GridRowKind::Data, {QFont("DejaVu Sans Mono", 10), 2});
    grid.SetFixedRowCount(1);
    grid.InsertColumn("Password");
    grid.InsertColumn("Hyphenated");
    grid.InsertColumn("Quality", kCentred);
    grid.SetColumnWidth(0, 180);
    grid.SetColumnWidth(1, 300);
    grid.SetColumnWidth(2, 180);
    grid.SetRowCount(kRows + 1);
    for (int row = 1; row <= kRows; ++row) {
      const std::string number = QString::asprintf("%03d", row).toStdString();
      grid.SetItemText(row, 0, "pw" + number);
      grid.SetItemImage(row, 0, row % 4);
      grid.SetItemText(row, 1, "hy-phen-" + number);
      auto* quality = grid.SetCellType<CGridCellProgress>(row, 2);
      const int bits = kBits[(row - 1) % 3];
      grid.SetItemText(row, 2, std::to_string(bits) + " bits");
      quality->SetRange(0, 128);
      quality->SetBarColour(MakeColourRef(kBarColour.red(), kBarColour.green(), kBarColour.blue()));
      quality->SetPos(bits);
    }
    grid.AutoSizeRows();
  }

  // Prints the grid into grid.pdf of the scratch folder and returns its path.
  std::string PrintToPdf(QPrinter::ColorMode mode = QPrinter::Color) {
    const std::string path = dir.File("grid.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setColorMode(mode);
    EXPECT_TRUE(grid.Print(printer));
    return path;
  }

  TempDir dir;
  BannerGrid grid;
};

TEST_F(GridPrintTest, EveryPageHasHeaderHeadingsItsRowsAndFooter) {
  const std::string pdf = PrintToPdf();
  const int pages = PdfPageCount(pdf);
  ASSERT_GT(pages, 1);

  const QStringList texts = PdfPageTexts(pdf);
  ASSERT_EQ(texts.size(), pages);
  std::vector<int> printed_rows;
  std::vector<int> rows_per_page;
  static const QRegularExpression password(R"(pw(\d{3}))");
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const std::string text = texts[page - 1].toStdString();
    for (const char* expected : {kBanner, kDate, kNotice, "Password", "Hyphenated", "Quality"}) {
      EXPECT_THAT(text, HasSubstr(expected));
    }
    EXPECT_THAT(text, HasSubstr(QString::asprintf("Page %d of %d", page, pages).toStdString()));
    int rows = 0;
    for (const QRegularExpressionMatch& match : password.globalMatch(texts[page - 1])) {
      printed_rows.push_back(match.captured(1).toInt());
      ++rows;
    }
    rows_per_page.push_back(rows);
  }
  // Every row once, in order; the rows are of one height, so every page
  // but the last is filled alike and the last takes the rest.
  std::vector<int> all_rows(kRows);
  for (int row = 1; row <= kRows; ++row) all_rows[row - 1] = row;
  EXPECT_THAT(printed_rows, ElementsAreArray(all_rows));
  EXPECT_EQ(pages, (kRows + rows_per_page[0] - 1) / rows_per_page[0]);
  for (int page = 1; page < pages - 1; ++page) EXPECT_EQ(rows_per_page[page], rows_per_page[0]);
}

// At 100% the bar fills the cell up to the percentage; at 50% it stops
// short of it. In colour the text over the bar turns light; on a monochrome
// printer there is no bar and the text stays dark. Selection and focus do
// not print.
TEST_F(GridPrintTest, QualityBarsPrintInColourButNotInMonochrome) {
  grid.SetSelectedRange(1, 0, 6, 2);
  grid.SetFocusCell(2, 1);
  const QColor highlight = grid.palette().color(QPalette::Highlight);
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    const std::string pdf = PrintToPdf(colour ? QPrinter::Color : QPrinter::GrayScale);
    const QImage page = RenderPdfPage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    bool highlighted = false;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x)
        highlighted = highlighted || IsNear(page.pixel(x, y), highlight);
    }
    EXPECT_FALSE(highlighted);
    const std::vector<PdfWord> words = PdfWords(pdf, 1);

    const auto [full_text, full_percent] = FindWithPrevious(words, "100%");
    ASSERT_EQ(full_text.text, "bits");
    const int middle = qRound(full_percent.box.center().y());
    const QRgb before_percent = page.pixel(qFloor(full_percent.box.left()) - 2, middle);
    EXPECT_TRUE(IsNear(before_percent, colour ? kBarColour : QColor(Qt::white)))
        << std::hex << before_percent;
    bool light = false, dark = false;
    const QRect text_box = full_text.box.toAlignedRect();
    for (int y = text_box.top(); y <= text_box.bottom(); ++y) {
      for (int x = text_box.left(); x <= text_box.right(); ++x) {
        const QRgb pixel = page.pixel(x, y);
        light = light || (qGreen(pixel) > 128 && qRed(pixel) > 128);
        dark = dark || qRed(pixel) < 100;
      }
    }
    if (colour) {
      EXPECT_TRUE(light && !dark) << "light " << light << ", dark " << dark;
    } else {
      EXPECT_TRUE(dark);
    }

    const auto [half_text, half_percent] = FindWithPrevious(words, "50%");
    EXPECT_TRUE(IsNear(
        page.pixel(qFloor(half_percent.box.left()) - 2, qRound(half_percent.box.center().y())),
        Qt::white));
  }
}

TEST_F(GridPrintTest, ColumnsWiderThanThePageAreScaledToItsWidth) {
  grid.SetColumnWidth(1, 3000);
  const std::string pdf = PrintToPdf();
  const double page_width = PdfPageSize(pdf).width();
  ASSERT_GT(page_width, 0);
  bool quality_heading = false;
  for (const PdfWord& word : PdfWords(pdf)) {
    EXPECT_LE(word.box.right(), page_width) << word.text.toStdString();
    quality_heading = quality_heading || word.text == "Quality";
  }
  EXPECT_TRUE(quality_heading);
}

// Columns narrower than the page share all of its width: the right-aligned
// percentage ends where the header's right-aligned notice does.
TEST_F(GridPrintTest, ColumnsNarrowerThanThePageFillItsWidth) {
  const std::string pdf = PrintToPdf();
  const std::vector<PdfWord> words = PdfWords(pdf, 1);
  ASSERT_FALSE(words.empty());
  double header_right = 0;
  for (const PdfWord& word : words) {
    if (qAbs(word.box.top() - words.front().box.top()) < 1)
      header_right = std::max(header_right, word.box.right());
  }
  const auto percent = std::find_if(words.begin(), words.end(),
                                    [](const PdfWord& word) { return word.text == "100%"; });
  ASSERT_NE(percent, words.end());
  EXPECT_NEAR(percent->box.right(), header_right, 3);
}

// A hyphenated form too long for its column wraps after its hyphens, each
// part whole.
TEST_F(GridPrintTest, AHyphenatedFormWrapsAtItsHyphens) {
  QStringList parts;
  for (int part = 0; part < 16; ++part)
    parts << "QUESTION_MARK"
          << "dy"
          << "SEVEN";
  const QString form = parts.join('-');
  grid.SetItemText(1, 1, form.toStdString());
  const std::string pdf = PrintToPdf();
  QStringList lines;
  for (const PdfWord& word : PdfWords(pdf, 1)) {
    if (word.text.contains("QUESTION") || word.text.startsWith("dy") ||
        word.text.startsWith("SEVEN"))
      lines << word.text;
  }
  ASSERT_GT(lines.size(), 1) << "the form did not wrap";
  EXPECT_EQ(lines.join(QString()), form);
  for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
    EXPECT_TRUE(lines[line].endsWith('-')) << lines[line].toStdString();
  }
}

TEST_F(GridPrintTest, PrintToAnUnwritablePathFails) {
  const std::string path = dir.File("missing/grid.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  errno = 0;
  EXPECT_FALSE(grid.Print(printer));
  EXPECT_EQ(errno, ENOENT);  // the reason the caller shows
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The paging rule on figures small enough to follow by hand.
TEST(GridPrintLayoutTest, RowsFillEachPageInTurn) {
  struct Case {
    const char* name;
    std::vector<int> heights;
    double scale;
    int room;
    std::vector<GridPrintPage> pages;
  };
  const Case cases[] = {
      {"fill", {10, 10, 10, 10, 10}, 1.0, 25, {{0, 2}, {2, 4}, {4, 5}}},
      {"exact fit", {10, 10, 10, 10}, 1.0, 20, {{0, 2}, {2, 4}}},
      {"scaled", {10, 10, 10}, 2.0, 40, {{0, 2}, {2, 3}}},
      {"higher than a page", {10, 50, 10}, 1.0, 30, {{0, 1}, {1, 2}, {2, 3}}},
      {"hidden rows", {10, 0, 0, 10, 10}, 1.0, 20, {{0, 4}, {4, 5}}},
      {"no rows", {}, 1.0, 20, {{0, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(GridPrintPages(c.heights, c.scale, c.room), ElementsAreArray(c.pages)) << c.name;
  }
}

TEST(GridPrintLayoutTest, ColumnsKeepTheirProportionsAndFitThePage) {
  EXPECT_DOUBLE_EQ(GridPrintScale(600, 12.5, 9000), 12.5);
  EXPECT_DOUBLE_EQ(GridPrintScale(1000, 12.5, 9000), 9.0);
  EXPECT_DOUBLE_EQ(GridPrintScale(0, 12.5, 9000), 12.5);
  EXPECT_DOUBLE_EQ(GridPrintColumnScale(600, 9000, 12.5), 15.0);
  EXPECT_DOUBLE_EQ(GridPrintColumnScale(0, 9000, 12.5), 12.5);
  EXPECT_THAT(GridPrintColumnEdges({100, 200, 100}, 2.5), ElementsAreArray({0, 250, 750, 1000}));
}

}  // namespace
