/*
 * Runs the poppler-utils programs on a PDF and turns their output into Qt values that tests can
 * compare. The readers share one helper, which finds the program on the search path, records a
 * non-zero exit as a test failure and still returns the output, so parsing goes on with whatever
 * was printed.
 */
#include "tests/qt/pdf_pages.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"

namespace {

// Must name every program passed to Run, since PdfToolsInstalled looks at this list alone.
constexpr const char* kTools[] = {"pdfinfo", "pdftotext", "pdffonts", "pdftoppm"};

std::string Run(const char* tool, const std::vector<std::string>& args) {
  const ProgramRun run = RunProgram(QStandardPaths::findExecutable(tool).toStdString(), args);
  EXPECT_EQ(run.exit_code, 0) << tool << ": " << run.err;
  return run.out;
}

// The text of a page as its letters: a ligature glyph, such as the one a
// proportional font makes of "fi", reads back as one character otherwise.
QString Letters(const std::string& text) {
  return QString::fromStdString(text).normalized(QString::NormalizationForm_KC);
}

}  // namespace

bool PdfToolsInstalled() {
  for (const char* tool : kTools) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
  }
  return true;
}

int PdfPageCount(const std::string& pdf) {
  const QString info = QString::fromStdString(Run("pdfinfo", {pdf}));
  const QRegularExpressionMatch pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
  EXPECT_TRUE(pages.hasMatch()) << info.toStdString();
  // Without a match the captured text is null and converts to 0, so the test goes on with that
  // count.
  return pages.captured(1).toInt();
}

QSizeF PdfPageSize(const std::string& pdf) {
  const QString info = QString::fromStdString(Run("pdfinfo", {pdf}));
  // "Page size: 595 x 842 pts (A4)" gives QSizeF(595, 842).
  const QRegularExpressionMatch size =
      QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
  EXPECT_TRUE(size.hasMatch()) << info.toStdString();
  return QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
}

QStringList PdfPageTexts(const std::string& pdf) {
  // Every page ends in a form feed.
  QStringList pages = Letters(Run("pdftotext", {"-layout", pdf, "-"})).split('\f');
  // "a\fb\f" splits into "a", "b" and an empty piece that is no page.
  pages.removeLast();
  return pages;
}

std::vector<PdfWord> PdfWords(const std::string& pdf, int page) {
  std::vector<std::string> args = {"-bbox"};
  // Page 2 gives "-f 2 -l 2"; without these options pdftotext reads the whole file.
  if (page > 0) args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
  args.insert(args.end(), {pdf, "-"});
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (const QRegularExpressionMatch& match : word.globalMatch(Letters(Run("pdftotext", args)))) {
    const QPointF top_left(match.captured(1).toDouble(), match.captured(2).toDouble());
    const QPointF bottom_right(match.captured(3).toDouble(), match.captured(4).toDouble());
    words.push_back({QRectF(top_left, bottom_right), match.captured(5)});
  }
  return words;
}

std::string PdfFonts(const std::string& pdf) { return Run("pdffonts", {pdf}); }

QImage RenderPdfPage(const std::string& pdf, int page) {
  const TempDir dir;
  const std::string prefix = dir.File("page");
  const std::string number = std::to_string(page);
  // With -singlefile pdftoppm adds only the extension to the prefix, no page number, so the name
  // loaded below is known in advance.
  Run("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", number, "-l", number, pdf, prefix});
  return QImage(QString::fromStdString(prefix + ".png"));
}
