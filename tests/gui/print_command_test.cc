// The Print command: the kept print dialog answered by a timer, the printout
// of the results grid under the program's page header, read back from a PDF
// file, and the error shown when the printout fails.
#include <QDate>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>

#include "common/platform/program_path.h"
#include "common/platform/system_error.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/grid/grid_cell_progress.h"
#include "gui/printing/my_grid_ctrl.h"
#include "gui/printing/print_command.h"
#include "gui/rules/program_version.h"
#include "gui/window/window_translation.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/tarvok_version.h"
#include "tests/helpers/temp_dir.h"
#include "tests/qt/modal_guard.h"
#include "tests/qt/pdf_pages.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr char kBanner[] = "tarvok " TARVOK_FILE_VERSION;
constexpr char kNotice[] = TARVOK_COPYRIGHT;
const QColor kBarColour(200, 0, 200);  // found nowhere else on a page

// Answers the print dialog as a user does: `choose` makes further choices,
// then the printout goes into the PDF file `file` by the Print button.
ModalGuard::Answer PrintInto(const std::string& file,
                             std::function<void(QPrintDialog&)> choose = {}) {
  return [=](QWidget& modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(&modal);
    ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
    if (choose) choose(*dialog);
    auto* file_name = dialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(file_name, nullptr);
    ASSERT_TRUE(file_name->isEnabled()) << "no printing into a file";
    file_name->setText(QString::fromStdString(file));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  };
}

// Why these tests cannot run here, or empty when they can: they print into
// PDF files, which the dialog offers only where no printer is installed, and
// read them back with poppler-utils.
std::string CannotPrintIntoFiles() {
  if (!PdfToolsInstalled()) return "poppler-utils is not installed";
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
    return "a printer is installed, so the print dialog offers no PDF file";
  }
  return "";
}

// Presses Ctrl+P in `window` and prints into the PDF file `pdf`; returns
// what the guard saw of the print dialog.
ModalGuard::Seen PrintWithCtrlP(QWidget& window, const std::string& pdf) {
  ModalGuard guard;
  guard.Expect(PrintInto(pdf));
  QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(guard.seen().size(), 1u);
  return guard.seen().empty() ? ModalGuard::Seen{} : guard.seen().front();
}

bool HasColour(const QImage& page, QColor colour) {
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QRgb pixel = page.pixel(x, y);
      if (qAbs(qRed(pixel) - colour.red()) < 8 && qAbs(qGreen(pixel) - colour.green()) < 8 &&
          qAbs(qBlue(pixel) - colour.blue()) < 8)
        return true;
    }
  }
  return false;
}

// The numbers of the rows printed on a page, from their passwords "pw001"...
std::vector<int> PrintedRows(const QString& page) {
  static const QRegularExpression password(R"(pw(\d{3}))");
  std::vector<int> rows;
  for (const QRegularExpressionMatch& match : password.globalMatch(page)) {
    rows.push_back(match.captured(1).toInt());
  }
  return rows;
}

class PrintCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = CannotPrintIntoFiles(); !why.empty()) GTEST_SKIP() << why;
  }

  // Rows as a generation leaves them: password, hyphenated form and quality
  // with its bar, the quality cycling through 128, 64 and 20 bits.
  void Fill(int rows) {
    grid.SetFixedRowCount(1);
    grid.InsertColumn("Password");
    grid.InsertColumn("Hyphenated");
    grid.InsertColumn("Quality", Qt::AlignCenter | Qt::TextSingleLine);
    for (const auto& [column, width] : {std::pair{0, 180}, {1, 300}, {2, 180}}) {
      grid.SetColumnWidth(column, width);
    }
    grid.SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) {
      const std::string number = QString::asprintf("%03d", row).toStdString();
      grid.SetItemText(row, 0, "pw" + number);
      grid.SetItemText(row, 1, "pw-" + number);
      const int bits = std::array{128, 64, 20}[(row - 1) % 3];
      auto* quality = grid.SetCellType<CGridCellProgress>(row, 2);
      grid.SetItemText(row, 2, std::to_string(bits) + " bits");
      quality->SetRange(0, 128);
      quality->SetBarColour(MakeColourRef(kBarColour.red(), kBarColour.green(), kBarColour.blue()));
      quality->SetPos(bits);
    }
  }

  const ProgramVersionScope published{TarvokVersion()};
  TempDir dir;
  QWidget owner;
  CMyGridCtrl grid;
  PrintCommand command;  // before the owner goes, as in the main window
};

TEST_F(PrintCommandTest, PrintsEveryRowUnderTheProgramsHeaderOnEveryPage) {
  Fill(200);
  const std::string pdf = dir.File("grid.pdf");
  ModalGuard guard;
  guard.Expect(PrintInto(pdf));
  command.Run(&owner, grid);

  const int pages = PdfPageCount(pdf);
  const QStringList texts = PdfPageTexts(pdf);
  ASSERT_GT(pages, 1);
  ASSERT_EQ(texts.size(), pages);
  std::vector<int> printed;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const std::string text = texts[page - 1].toStdString();
    for (const std::string& expected :
         {std::string(kBanner), std::string(kNotice), std::string("Password"),
          std::string("Hyphenated"), std::string("Quality"),
          QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(),
          QString::asprintf("Page %d of %d", page, pages).toStdString()}) {
      EXPECT_THAT(text, HasSubstr(expected));
    }
    const std::vector<int> rows = PrintedRows(texts[page - 1]);
    printed.insert(printed.end(), rows.begin(), rows.end());
  }
  std::vector<int> all(200);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_THAT(printed, ElementsAreArray(all));
  const int first_page_rows = static_cast<int>(PrintedRows(texts[0]).size());
  EXPECT_EQ(pages, (200 + first_page_rows - 1) / first_page_rows);  // full pages but the last

  // The header: the banner at the left edge and the notice at the right, on
  // one line, in bold, over a line across the page above the headings.
  const std::vector<PdfWord> words = PdfWords(pdf, 1);
  const auto first = [&](const QString& text) {
    const auto found = std::find_if(words.begin(), words.end(),
                                    [&](const PdfWord& word) { return word.text == text; });
    return found != words.end() ? found->box : QRectF();
  };
  const QRectF banner = first("tarvok");
  const QRectF notice_end = first("authors");
  const QRectF heading = first("Password");
  const QImage page = RenderPdfPage(pdf, 1);
  ASSERT_FALSE(banner.isNull() || notice_end.isNull() || heading.isNull() || page.isNull());
  EXPECT_LT(banner.left(), page.width() / 4.0);
  EXPECT_GT(notice_end.right(), page.width() * 3 / 4.0);
  EXPECT_NEAR(banner.top(), notice_end.top(), 1);
  EXPECT_THAT(PdfFonts(pdf), HasSubstr("Bold"));
  bool underline = false;
  for (int y = qCeil(banner.bottom()); y < heading.top() && !underline; ++y) {
    underline = true;
    for (int x = qCeil(banner.left()); x < notice_end.right(); ++x) {
      underline = underline && qGray(page.pixel(x, y)) < 160;
    }
  }
  EXPECT_TRUE(underline);
  EXPECT_TRUE(HasColour(page, kBarColour));
}

// The dialog comes back with the file and the colour mode chosen the first
// time, and the second printout follows them; Cancel prints nothing.
TEST_F(PrintCommandTest, TheKeptDialogStartsWithTheChoicesOfTheLastPrint) {
  Fill(3);
  const std::string first = dir.File("first.pdf");
  const std::string second = dir.File("second.pdf");
  QPrintDialog* kept = nullptr;
  ModalGuard guard;
  guard.Expect(PrintInto(first, [&](QPrintDialog& dialog) {
    kept = &dialog;
    EXPECT_EQ(dialog.parentWidget(), &owner);
    for (const auto option :
         {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintCurrentPage,
          QAbstractPrintDialog::PrintSelection}) {
      EXPECT_FALSE(dialog.testOption(option)) << option;
    }
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));  // no printer here
    dialog.findChild<QRadioButton*>("grayscale")->click();
  }));
  command.Run(&owner, grid);

  guard.Expect(PrintInto(second, [&](QPrintDialog& dialog) {
    EXPECT_EQ(&dialog, kept);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("filename")->text().toStdString(), first);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("grayscale")->isChecked());
  }));
  command.Run(&owner, grid);
  ASSERT_EQ(PdfPageCount(second), 1);
  EXPECT_FALSE(HasColour(RenderPdfPage(second, 1), kBarColour));  // greyscale prints no bar
  EXPECT_THAT(PdfPageTexts(second).value(0).toStdString(), HasSubstr("pw003"));

  guard.Expect();  // closed: cancelled
  command.Run(&owner, grid);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_THAT(files, ElementsAreArray({"first.pdf", "second.pdf"}));
}

// A printout that fails after the dialog closed shows the system's reason:
// here the folder of the chosen file is gone by the time the file is made.
TEST_F(PrintCommandTest, AFailedPrintoutShowsTheSystemsReason) {
  Fill(3);
  const std::string folder = dir.File("gone");
  const std::string file = folder + "/grid.pdf";
  ModalGuard guard;
  guard
      .Expect([&](QWidget& modal) {
        fs::create_directory(folder);  // the dialog checks that the file can be made
        PrintInto(file)(modal);
        fs::remove(folder);
      })
      .Expect();
  command.Run(&owner, grid);
  ASSERT_EQ(guard.seen().size(), 2u);
  const ModalGuard::Seen& box = guard.seen()[1];
  EXPECT_EQ(box.title, "Printing failure");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.text.toStdString(),
            "Cannot print into the file " + file + ": " + std::strerror(ENOENT) + " (error 2)");
  EXPECT_FALSE(fs::exists(folder));
}

// Ctrl+P in the main window prints its grid, every row in order, under the
// program's header.
TEST_F(MainWindowTest, CtrlPPrintsTheResultsGrid) {
  if (const std::string why = CannotPrintIntoFiles(); !why.empty()) GTEST_SKIP() << why;
  const ProgramVersionScope published(TarvokVersion());
  SetStatesFromMode(
      0x30, prefs.settings);  // letters only: every password is one word of the printed text
  prefs.settings.NumOfPass = 20;
  prefs.settings.ShowHyphen = false;  // the passwords' column alone, as wide as the grid
  prefs.settings.CalcQuality = false;
  Open();
  Generate();
  ASSERT_EQ(window->Results().size(), 20u);

  const TempDir dir;
  const std::string pdf = dir.File("results.pdf");
  EXPECT_EQ(PrintWithCtrlP(*window, pdf).owner, QString::number(kMainWindowId));

  const QStringList pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_THAT(pages[0].toStdString(), HasSubstr(kBanner));
  QString printed = "\n";
  for (const PdfWord& word : PdfWords(pdf)) printed += word.text + '\n';
  qsizetype from = 0;
  for (const PasswordRecord& record : window->Results()) {
    from = printed.indexOf(QString::fromStdString("\n" + record.Password + "\n"), from);
    ASSERT_GE(from, 0) << record.Password;
  }
}

// The German window prints what it shows: the figures with decimal commas
// and "Bit", the hyphenated form's names in German.
TEST_F(MainWindowTest, TheGermanWindowPrintsItsFiguresAndNamesInGerman) {
  if (const std::string why = CannotPrintIntoFiles(); !why.empty()) GTEST_SKIP() << why;
  const ProgramVersionScope published(TarvokVersion());
  const WindowTranslation translation(QLocale("de_DE"), FindTranslationFolder(ProgramPath()));
  ASSERT_EQ(translation.Language(), "de");
  prefs.settings.NumOfPass = 5;
  Open();
  Generate();

  const TempDir dir;
  const std::string pdf = dir.File("results.pdf");
  PrintWithCtrlP(*window, pdf);
  const std::string printed = PdfPageTexts(pdf).join("").toStdString();
  EXPECT_THAT(printed, HasSubstr("Silbengetrennt"));
  EXPECT_THAT(printed, HasSubstr(">= 10,9 Bit"));
  EXPECT_THAT(printed, ::testing::Not(HasSubstr("bits")));
  EXPECT_THAT(printed, ::testing::Not(::testing::ContainsRegex(R"(\d\.\d)")));
  // Each password's first part of the hyphenated form, a German name where
  // the password starts with a numeral or symbol.
  for (const PasswordRecord& record : window->Results()) {
    const std::string first = record.Hyphenated.substr(0, record.Hyphenated.find('-'));
    EXPECT_THAT(printed, HasSubstr(first)) << record.Hyphenated;
  }
}

// Passwords wider than their column wrap inside it, so that each
// 128-character password is on its page whole; the text keeps 10 mm from
// the paper's edges; and the file, like an export, is its owner's alone.
TEST_F(MainWindowTest, PrintedPasswordsAreWholeWithinTheMarginsOfAPrivateFile) {
  if (const std::string why = CannotPrintIntoFiles(); !why.empty()) GTEST_SKIP() << why;
  const ProgramVersionScope published(TarvokVersion());
  prefs.settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  SetStatesFromMode(
      0x70, prefs.settings);  // letters and numerals, which read back from the PDF as they are
  prefs.settings.NumOfPass = 40;
  prefs.settings.MinPassLen = prefs.settings.MaxPassLen = 128;
  prefs.settings.CalcQuality = false;
  Open();
  Generate();
  ASSERT_EQ(window->Results().size(), 40u);

  const TempDir dir;
  const std::string pdf = dir.File("long.pdf");
  ModalGuard guard;
  guard.Expect(PrintInto(pdf));
  QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);

  QString printed = PdfPageTexts(pdf).join("");
  // The entropy and own odds columns' figures sit between the lines of a
  // wrapped password; without them and the blanks, the lines run together.
  printed.remove(QRegularExpression(R"(\d+\.\d bits)"));
  printed.remove(QRegularExpression(R"(1 in 2\^\d+\.\d)"));
  printed.remove(QRegularExpression(R"(\s)"));
  qsizetype from = 0;
  for (const PasswordRecord& record : window->Results()) {
    from = printed.indexOf(QString::fromStdString(record.Password), from);
    ASSERT_GE(from, 0) << record.Password;
  }
  constexpr double kTenMillimetres = 72 / 25.4 * 10 - 0.5;  // in points, less rounding
  const QSizeF page = PdfPageSize(pdf);
  for (const PdfWord& word : PdfWords(pdf)) {
    EXPECT_GE(word.box.left(), kTenMillimetres) << word.text.toStdString();
    EXPECT_GE(word.box.top(), kTenMillimetres) << word.text.toStdString();
    EXPECT_LE(word.box.right(), page.width() - kTenMillimetres) << word.text.toStdString();
    EXPECT_LE(word.box.bottom(), page.height() - kTenMillimetres) << word.text.toStdString();
  }
  EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
