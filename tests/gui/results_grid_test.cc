// The results grid of the main window, driven as a user drives it: runs and
// their rows (status images and colours, hyphenated and quality cells),
// Auto-delete, Delete, the column widths, copying cells, and the
// user's-passwords mode with a filter made here.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/guess_estimate.h"
#include "engine/quality.h"
#include "engine/word_list.h"
#include "gui/grid/grid_cell_progress.h"
#include "gui/results/results_pane.h"
#include "gui/rules/figure_texts.h"
#include "gui/rules/result_columns.h"
#include "tests/gui/filters.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/helpers/temp_dir.h"
#include "tests/qt/modal_guard.h"

namespace {

constexpr int kNoImage = -1;

std::string BitsText(std::uint32_t bits) { return std::to_string(bits) + " bits"; }

class ResultsGridTest : public MainWindowTest {
 protected:
  QStringList Headings() const {
    QStringList headings;
    for (int column = 0; column < Grid()->GetColumnCount(); ++column)
      headings << QString::fromUtf8(Grid()->GetItemText(0, column));
    return headings;
  }
  std::string Text(int row, int column) const {
    return std::string(Grid()->GetItemText(row, column));
  }
  int ColumnOf(const char* heading) const { return static_cast<int>(Headings().indexOf(heading)); }

  QPoint CellCentre(int row, int column) const {
    return Grid()->visualRect(Grid()->model()->index(row - 1, column)).center();
  }
  void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {}) const {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, modifiers, CellCentre(row, column));
  }
  // Keys go where the keyboard focus is, as they do for a user.
  static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  // Types into the focus cell, which opens its editor, and presses Enter.
  static void TypeAndEnter(const QString& text) {
    for (const QChar character : text) QTest::keyClicks(QApplication::focusWidget(), character);
    PressEnter();
  }
  // Enter closes the editor through a posted call, which this lets run.
  static void PressEnter() {
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  void SetBox(int id, bool checked) const {
    if (Box(id)->isChecked() != checked) Click(id);
  }
  void UseFilter(const std::string& path) const {
    SetBox(kBloomBox, true);
    Type(kFilterEdit, QString::fromStdString(path));
  }

  // Renders cell (row, column) as the grid paints it, on white.
  QImage RenderCell(int row, int column) const {
    const QRect rect(0, 0, Grid()->GetColumnWidth(column), Grid()->GetRowHeight(row) - 1);
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Grid()->DrawCell(painter, row, column, rect);
    return image;
  }

  // Hands the results pane the records of a first run's settings, as the
  // run front end does.
  void ShowRun(std::vector<MadeRecord> records) const {
    window->Pane().BeginResults(GenerationSettings{});
    window->Pane().AddRecords(std::move(records));
    window->Pane().EndResults();
  }

  // Every row shows its record, row r record r - 1, and only those rows.
  void ExpectRowsShowTheRecords(int extra_rows = 0) const {
    ASSERT_EQ(Grid()->GetRowCount(), static_cast<int>(window->Results().size()) + 1 + extra_rows);
    for (std::size_t index = 0; index < window->Results().size(); ++index)
      EXPECT_EQ(Text(static_cast<int>(index) + 1, 0), window->Results()[index].Password) << index;
  }
};

TEST_F(ResultsGridTest, ShowsPasswordsInAFixedWidthFontUnderABoldHeading) {
  Open();
  Generate();
  const GridCellDefaults& data = Grid()->GetDefaultCell(1);
  // Every character takes the width of any other, as the user sees them.
  const QFontMetrics metrics(data.font);
  const QString family = QFontInfo(data.font).family();
  for (const QChar c : QStringLiteral("il1|IO0WM.#@ "))
    EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(u'm'))
        << QString(c).toStdString() << " in " << family.toStdString();
  EXPECT_EQ(data.font.pointSize(), 10);
  EXPECT_EQ(data.margin, 2);
  EXPECT_EQ(Grid()->GetDefaultCell(0).font.weight(), QFont::Bold);
  EXPECT_EQ(Grid()->GetDefaultCell(0).margin, 3);
  EXPECT_EQ(Grid()->GetImageList().GetImageCount(), 4);
  EXPECT_FALSE(Grid()->IsEditable());
  // One height fits every row: the image and a line of the font.
  for (int row = 1; row < Grid()->GetRowCount(); ++row)
    EXPECT_GE(Grid()->GetRowHeight(row) - 1, RenderCell(row, 0).height()) << row;
}

// With Auto-delete each run starts afresh; without it rows and columns add
// up, and rows of a run keep empty cells in the columns it did not fill.
TEST_F(ResultsGridTest, AutoDeleteDecidesWhetherRunsAddUpOrStartAfresh) {
  struct Run {
    ControlId algorithm;  // the radio button
    int count;
    bool hyphenated;
    bool quality;
  };
  struct Case {
    const char* name;
    bool auto_delete;
    std::vector<Run> runs;
    QStringList headings;
  };
  const Run kPronounceable{kPronounceableRadio, 2, true, true};
  const Run kRandomWithQuality{kRandomRadio, 3, false, true};
  const Run kPlainPronounceable{kPronounceableRadio, 2, false, false};
  const Run kPlainRandom{kRandomRadio, 3, false, false};
  const Case kCases[] = {
      {"on, two alike",
       true,
       {kPronounceable, kPronounceable},
       {"Password", "Hyphenated", "Quality", "Entropy"}},
      {"on, random then pronounceable",
       true,
       {kRandomWithQuality, kPronounceable},
       {"Password", "Hyphenated", "Quality", "Entropy"}},
      // Random characters bring their own odds, pronounceable passwords none.
      {"on, fewer columns next",
       true,
       {kPronounceable, kPlainRandom},
       {"Password", "Entropy", "Own odds"}},
      {"off, hyphenated column gained",
       false,
       {kRandomWithQuality, kPronounceable},
       {"Password", "Hyphenated", "Quality", "Entropy", "Own odds"}},
      {"off, quality column gained before the entropy",
       false,
       {kPlainRandom, kRandomWithQuality},
       {"Password", "Quality", "Entropy", "Own odds"}},
      {"off, columns kept",
       false,
       {kPronounceable, kPlainRandom},
       {"Password", "Hyphenated", "Quality", "Entropy", "Own odds"}},
      {"off, hyphenated without quality",
       false,
       {kPlainRandom, kPlainPronounceable},
       {"Password", "Entropy", "Own odds"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    prefs.AutoDelete = c.auto_delete;
    prefs.settings.ShowHyphen = true;
    Open();
    std::vector<Run> row_runs;  // the run of each row
    for (const Run& run : c.runs) {
      Click(kPronounceableRadio);  // hyphenation can be set with the pronounceable algorithm only
      SetBox(kShowHyphenBox, run.hyphenated);
      Click(run.algorithm);
      SetBox(kQualityBox, run.quality);
      Type(kCountEdit, QString::number(run.count));
      Generate();
      if (c.auto_delete) row_runs.clear();
      row_runs.insert(row_runs.end(), run.count, run);
    }
    EXPECT_EQ(Headings(), c.headings);
    ExpectRowsShowTheRecords();
    const int hyphenated = ColumnOf("Hyphenated");
    const int quality = ColumnOf("Quality");
    const int entropy = ColumnOf("Entropy");
    const int own_odds = ColumnOf("Own odds");
    for (std::size_t index = 0; index < row_runs.size(); ++index) {
      SCOPED_TRACE(index);
      const int row = static_cast<int>(index) + 1;
      const Run& run = row_runs[index];
      const PasswordRecord& record = window->Results()[index];
      if (hyphenated > 0) {
        EXPECT_EQ(Text(row, hyphenated).empty(),
                  !(run.algorithm == kPronounceableRadio && run.hyphenated));
        EXPECT_EQ(Text(row, hyphenated), record.Hyphenated);
      }
      if (quality > 0) {
        const std::uint32_t bits = PasswordQualityBits(record.Password);
        EXPECT_EQ(Text(row, quality), run.quality ? BitsText(bits) : "");
        EXPECT_EQ(dynamic_cast<CGridCellProgress*>(Grid()->GetCell(row, quality)) != nullptr,
                  run.quality);
      }
      ASSERT_TRUE(record.Entropy.has_value());
      EXPECT_EQ(Text(row, entropy), EntropyText(*record.Entropy));
      EXPECT_EQ(record.Entropy->exact, run.algorithm == kRandomRadio);
      EXPECT_EQ(record.OwnBits.has_value(), run.algorithm == kRandomRadio);
      if (own_odds > 0) {
        EXPECT_EQ(Text(row, own_odds), record.OwnBits ? OwnOddsText(*record.OwnBits) : "");
      }
    }
  }
}

// A passphrase run through the window: words from the built-in list with the
// window's separator and capitals, screened (a filter that finds every word
// marks them BAD) and rated, and an exact entropy of words x log2(list size)
// in every row. A typed passphrase gets the paranoid check.
TEST_F(ResultsGridTest, APassphraseRunFillsItsColumnsAndIsScreened) {
  const TempDir dir;
  Open();
  UseFilter(MakeSaturatedFilter(dir));
  SetBox(kParanoidBox, true);
  Click(kPassphraseRadio);
  Type(kCountEdit, "3");
  Type(kWordsEdit, "4");
  Type(kSeparatorEdit, "+");
  Find<QComboBox>(kCapitalsCombo)->setCurrentIndex(3);  // all letters
  Generate();
  EXPECT_EQ(Headings(), QStringList({"Password", "Quality", "Entropy", "Own odds"}));
  ExpectRowsShowTheRecords();
  const double bits = 4 * std::log2(static_cast<double>(WordList::Default().size()));
  for (std::size_t index = 0; index < 3; ++index) {
    const PasswordRecord& record = window->Results()[index];
    SCOPED_TRACE(record.Password);
    EXPECT_EQ(std::count(record.Password.begin(), record.Password.end(), '+'), 3);
    EXPECT_TRUE(std::none_of(record.Password.begin(), record.Password.end(),
                             [](char c) { return c >= 'a' && c <= 'z'; }));
    EXPECT_EQ(record.Status, PasswordStatus::Bad);
    EXPECT_EQ(Text(static_cast<int>(index) + 1, 1), BitsText(PasswordQualityBits(record.Password)));
    ASSERT_TRUE(record.Entropy.has_value());
    EXPECT_TRUE(record.Entropy->exact);
    EXPECT_NEAR(record.Entropy->bits, bits, 1e-9);
    EXPECT_EQ(Text(static_cast<int>(index) + 1, 2), EntropyText(*record.Entropy));
  }
  EXPECT_EQ(prefs.settings.Algorithm, GenerationAlgorithm::Passphrase);
  EXPECT_EQ(prefs.settings.PassphraseWords, 4u);
  EXPECT_EQ(prefs.settings.Separator, "+");
  EXPECT_EQ(prefs.settings.Capitalise, Capitalisation::All);

  // A passphrase typed in another case than the filter's is UNSAFE.
  Type(kFilterEdit, QString::fromStdString(MakeFilter(dir, {"correct-horse-battery"})));
  ASSERT_TRUE(Box(kParanoidBox)->isChecked());
  // A run long enough for the progress window leaves the activation there
  // on the offscreen platform, which has no window manager to hand it back.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  TypeAndEnter("Correct-Horse-Battery");
  ASSERT_EQ(window->Results().size(), 1u);
  EXPECT_EQ(window->Results()[0].Status, PasswordStatus::Unsafe);
  EXPECT_EQ(Text(1, 2), GuessesText(EstimatedGuessesLog2("Correct-Horse-Battery")));
}

// 140 bits fill the bar, 64 fill half of it, 1 bit fills 1/128; under the
// bar white takes the bar's colour and the black text turns white.
TEST_F(ResultsGridTest, QualityCellsShowTheBitsOverABarOfTheirColour) {
  Open();
  const std::uint32_t kBits[] = {140, 64, 1};
  std::vector<MadeRecord> records;
  for (const std::uint32_t bits : kBits)
    records.push_back(
        {{PasswordStatus::NotChecked, "password", "pass-word", QualityPercent(bits)}, bits});
  ShowRun(std::move(records));
  const int quality = ColumnOf("Quality");
  ASSERT_EQ(quality, 2);
  for (int row = 1; row <= 3; ++row) {
    const std::uint32_t bits = kBits[row - 1];
    SCOPED_TRACE(bits);
    EXPECT_EQ(Text(row, quality), BitsText(bits));
    const QImage cell = RenderCell(row, quality);
    const double fraction = std::min(bits, 128u) / 128.0;
    const int bar_width = static_cast<int>(cell.width() * fraction);
    const QColor bar = ToQColor(QualityColour(QualityPercent(bits)));
    // Below the text, the bar alone, its edge moved at most half a
    // character to fall between two; the edges may carry the focus frame.
    const int y = cell.height() - 2;
    int edge = 1;
    while (edge < cell.width() - 1 && QColor(cell.pixel(edge, y)) == bar) ++edge;
    EXPECT_LE(std::abs(edge - bar_width),
              QFontMetrics(Grid()->GetDefaultCell(1).font).maxWidth() / 2 + 1);
    for (int x = edge; x < cell.width() - 1; ++x) {
      ASSERT_EQ(QColor(cell.pixel(x, y)), QColor(Qt::white)) << x;
    }
    // Text turned white under the bar, whose colour has no blue; black text
    // beside it.
    bool inverted_text = false, black_text = false;
    for (int x = 1; x < cell.width() - 1; ++x) {
      for (int text_y = 1; text_y < y; ++text_y) {
        const QColor pixel(cell.pixel(x, text_y));
        if (x < bar_width && pixel.blue() > 0xC0) inverted_text = true;
        if (x >= bar_width && pixel.lightness() < 0x40) black_text = true;
      }
    }
    EXPECT_EQ(inverted_text, bar_width > cell.width() / 4);
    EXPECT_EQ(black_text, bar_width < cell.width());
  }
}

// The image and colour of a status: the question mark in the grid's own
// colour for passwords not screened, otherwise the colours of the settings
// in the password and hyphenated cells; the quality cell keeps its colour.
TEST_F(ResultsGridTest, RowsShowTheirStatusByImageAndColour) {
  prefs.ItemGoodFg = MakeColourRef(0, 0x60, 0);
  struct Case {
    PasswordStatus status;
    int image;
    ColourRef colour;
  };
  const Case kCases[] = {
      {PasswordStatus::NotChecked, 3, kDefaultColour},
      {PasswordStatus::Ok, 0, prefs.ItemGoodFg},
      {PasswordStatus::Unsafe, 1, prefs.ItemUnsafeFg},
      {PasswordStatus::Bad, 2, prefs.ItemBadFg},
  };
  Open();
  std::vector<MadeRecord> records;
  for (const Case& c : kCases) records.push_back({{c.status, "password", "pass-word", 50.0}, 64});
  ShowRun(std::move(records));
  for (int row = 1; row <= 4; ++row) {
    const Case& c = kCases[row - 1];
    SCOPED_TRACE(row);
    EXPECT_EQ(Grid()->GetItemImage(row, 0), c.image);
    EXPECT_EQ(Grid()->GetItemFgColour(row, 0), c.colour);
    EXPECT_EQ(Grid()->GetItemFgColour(row, 1), c.colour);
    EXPECT_EQ(Grid()->GetItemImage(row, 1), kNoImage);
    EXPECT_EQ(Grid()->GetItemFgColour(row, 2), kDefaultColour);
  }
}

// Generated rows: unscreened without a filter; with a filter that holds
// every word, each row is BAD.
TEST_F(ResultsGridTest, GeneratedRowsShowWhatTheFilterFound) {
  const TempDir dir;
  const std::string full = MakeSaturatedFilter(dir);
  Open();
  Type(kCountEdit, "3");
  Generate();
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(Grid()->GetItemImage(row, 0), 3) << row;
    EXPECT_EQ(Grid()->GetItemFgColour(row, 0), kDefaultColour) << row;
  }
  UseFilter(full);
  Generate();
  ASSERT_EQ(Grid()->GetRowCount(), 4);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(window->Results()[row - 1].Status, PasswordStatus::Bad);
    EXPECT_EQ(Grid()->GetItemImage(row, 0), 2) << row;
    EXPECT_EQ(Grid()->GetItemFgColour(row, 0), prefs.ItemBadFg) << row;
    EXPECT_EQ(Grid()->GetItemFgColour(row, 1), prefs.ItemBadFg) << row;
    EXPECT_EQ(Grid()->GetItemFgColour(row, 2), kDefaultColour) << row;
  }
}

// Delete all takes the heading row too and greys Export and Print; the next run
// builds the heading row and the columns again.
TEST_F(ResultsGridTest, DeleteEmptiesTheGridUntilTheNextRun) {
  Open();
  Generate();
  const int hyphenated_layout_width = Grid()->GetColumnWidth(0);  // two tenths
  window->CommandAction(kDeleteAllCommand)->trigger();
  EXPECT_EQ(Grid()->GetRowCount(), 0);
  EXPECT_EQ(Grid()->GetColumnCount(), 0);
  EXPECT_TRUE(window->Results().empty());
  EXPECT_FALSE(window->CommandAction(kExportCommand)->isEnabled());
  EXPECT_FALSE(window->CommandAction(kPrintCommand)->isEnabled());

  Click(kRandomRadio);  // random characters: no hyphenated column this time
  Generate();
  EXPECT_EQ(Headings(), QStringList({"Password", "Quality", "Entropy", "Own odds"}));
  ExpectRowsShowTheRecords();
  EXPECT_TRUE(window->CommandAction(kExportCommand)->isEnabled());
  EXPECT_TRUE(window->CommandAction(kPrintCommand)->isEnabled());
  // Four tenths of the same width now, beside three figure columns.
  EXPECT_NEAR(Grid()->GetColumnWidth(0), 2 * hyphenated_layout_width, 8);
}

// A resized window gives its columns new widths at the next run, not before.
// As the window grows and shrinks, so do the columns, but for one whose
// width the user set.
TEST_F(ResultsGridTest, ColumnWidthsFollowTheWindow) {
  prefs.AutoDelete = 0;
  Open();
  Generate();
  const int password = Grid()->GetColumnWidth(0);
  const int hyphenated = Grid()->GetColumnWidth(1);
  EXPECT_NEAR(password * 2, hyphenated, 2);  // two tenths and four, beside two figures
  const QSize size = window->size();
  window->resize(size + QSize(200, 0));
  QApplication::processEvents();
  EXPECT_NEAR(Grid()->GetColumnWidth(0), password + 40, 1);
  EXPECT_NEAR(Grid()->GetColumnWidth(1), hyphenated + 80, 1);

  window.reset();
  prefs.ColumnWidths = "0,150,0,0,0";
  Open();
  Generate();
  window->resize(size + QSize(200, 0));
  QApplication::processEvents();
  EXPECT_NEAR(Grid()->GetColumnWidth(0), password + 40, 1);
  EXPECT_EQ(Grid()->GetColumnWidth(1), 150);

  // A width set from the keyboard is the user's as well: kept, and stored.
  ClickCell(1, 0);
  QTest::keyClick(Grid(), Qt::Key_Plus, Qt::ControlModifier);
  const int widened = Grid()->GetColumnWidth(0);
  EXPECT_GT(widened, password + 40);
  window->resize(size);
  QApplication::processEvents();
  EXPECT_EQ(Grid()->GetColumnWidth(0), widened);
  window.reset();
  EXPECT_EQ(prefs.ColumnWidths, std::to_string(widened) + ",150,0,0,0,0");
}

TEST_F(ResultsGridTest, CopyPutsTheSelectedCellsOnTheClipboardRowByRow) {
  Open();
  ShowRun({{{PasswordStatus::NotChecked, "first", "f-i-r-s-t", 0}, 30},
           {{PasswordStatus::NotChecked, "second", "s-e-c-o-n-d", 0}, 35}});
  ClickCell(1, 0);
  ClickCell(1, 1, Qt::ControlModifier);
  ClickCell(2, 2, Qt::ControlModifier);
  window->CommandAction(kCopyCommand)->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "first\tf-i-r-s-t\t\n\t\t35 bits\n");
}

// File > Check user's passwords: each password typed into the empty row is
// screened and rated when Enter ends the edit, and a new empty row follows.
// A row edited again keeps one record, the new one; a row left empty goes
// with its record.
TEST_F(ResultsGridTest, UsersPasswordsAreScreenedRatedAndKeptOnePerRow) {
  const TempDir dir;
  prefs.AutoDelete = 0;
  Open();
  UseFilter(MakeFilter(dir, {"letmein", "dragon"}));
  Generate();  // rows of a run, which the mode replaces
  // A slow run (a sanitizer build) shows the progress window, which hands
  // the activation back a moment after the run ends.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  EXPECT_EQ(Headings(), QStringList({"Password", "Quality", "Guesses"}));
  ASSERT_EQ(Grid()->GetRowCount(), 2);
  EXPECT_TRUE(window->Results().empty());
  EXPECT_EQ(Grid()->GetFocusCell(), (GridCellId{1, 0}));
  EXPECT_TRUE(Grid()->GetItemState(1, 0) & GridCellState::Selected);
  EXPECT_EQ(QApplication::focusWidget(), Grid());

  struct Typed {
    const char* password;
    PasswordStatus status;
    int image;
    ColourRef colour;
    bool weak;  // below 2^40 guesses, whatever the status
  };
  const Typed kTyped[] = {
      {"letmein", PasswordStatus::Bad, 2, prefs.ItemBadFg, true},
      {"LetMeIn", PasswordStatus::Unsafe, 1, prefs.ItemUnsafeFg, true},
      {"xyzzy-Long-9", PasswordStatus::Ok, 0, prefs.ItemGoodFg, false},
  };
  for (int row = 1; row <= static_cast<int>(std::size(kTyped)); ++row) {
    const Typed& typed = kTyped[row - 1];
    SCOPED_TRACE(typed.password);
    if (row > 1) Press(Qt::Key_Down);  // to the empty row
    TypeAndEnter(typed.password);
    const std::uint32_t bits = PasswordQualityBits(typed.password);
    EXPECT_EQ(Grid()->GetItemImage(row, 0), typed.image);
    EXPECT_EQ(Grid()->GetItemFgColour(row, 0), typed.colour);
    EXPECT_EQ(Text(row, 1), BitsText(bits));
    const std::optional<GridBar> bar = Grid()->GetCellLook(row, 1).data.bar;
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(bar->position, static_cast<std::int32_t>(bits));
    EXPECT_EQ(bar->colour, QualityColour(QualityPercent(bits)));
    const double guesses = EstimatedGuessesLog2(typed.password);
    EXPECT_EQ(Text(row, 2), GuessesText(guesses));
    EXPECT_EQ(Text(row, 2).ends_with(" weak"), typed.weak);
    EXPECT_EQ(Grid()->GetItemFgColour(row, 2), typed.weak ? prefs.ItemBadFg : kDefaultColour);
    const PasswordRecord& record = window->Results().end()[-1];
    EXPECT_EQ(record.Status, typed.status);
    EXPECT_EQ(record.Password, typed.password);
    EXPECT_EQ(record.Quality, QualityPercent(bits));
    EXPECT_EQ(record.GuessesLog2, guesses);
    EXPECT_EQ(Text(row + 1, 0), "");  // the next empty row
    ExpectRowsShowTheRecords(1);
  }
  EXPECT_TRUE(window->CommandAction(kExportCommand)->isEnabled());

  // Typed anew: no quality while the editor is open, then one record.
  ClickCell(1, 0);
  Press(Qt::Key_F2);
  EXPECT_EQ(Text(1, 1), "");
  EXPECT_EQ(Text(1, 2), "");
  TypeAndEnter("dragon");
  EXPECT_EQ(Grid()->GetItemImage(1, 0), 2);
  ASSERT_EQ(window->Results().size(), 3u);
  EXPECT_EQ(window->Results()[0].Password, "dragon");
  EXPECT_EQ(Text(1, 1), BitsText(PasswordQualityBits("dragon")));

  // Emptied: the row goes, and its record with it.
  ClickCell(2, 0);
  Press(Qt::Key_F2);
  Press(Qt::Key_Backspace);
  PressEnter();
  ASSERT_EQ(window->Results().size(), 2u);
  EXPECT_EQ(window->Results()[1].Password, "xyzzy-Long-9");
  ExpectRowsShowTheRecords(1);
  EXPECT_EQ(Grid()->GetFocusCell(), (GridCellId{2, 0}));

  // Generate ends the mode; without Auto-delete the run's rows follow the
  // typed ones, and the empty row, which has no record, is gone.
  Type(kCountEdit, "2");
  Generate();
  EXPECT_FALSE(Grid()->IsEditable());
  ASSERT_EQ(window->Results().size(), 4u);
  ExpectRowsShowTheRecords();
}

// When the filter cannot be opened, a typed password stays in its row
// without status or quality; its record says the check failed, so rows and
// records stay in step.
TEST_F(ResultsGridTest, ATypedPasswordStaysUnratedWhenTheFilterCannotBeOpened) {
  const TempDir dir;
  Open();
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  TypeAndEnter("Zx81-qp");
  UseFilter(dir.File("missing.bf"));
  ClickCell(1, 0);
  ModalGuard guard;
  guard.Expect();
  Press(Qt::Key_F2);
  TypeAndEnter("letmein");
  ASSERT_EQ(guard.seen().size(), 1u);
  EXPECT_EQ(guard.seen()[0].title, "Unable to open filter");
  EXPECT_EQ(Text(1, 0), "letmein");
  EXPECT_EQ(Grid()->GetItemImage(1, 0), kNoImage);
  EXPECT_EQ(Grid()->GetItemFgColour(1, 0), kDefaultColour);
  EXPECT_EQ(Text(1, 1), "");
  ASSERT_EQ(window->Results().size(), 1u);
  EXPECT_EQ(window->Results()[0].Status, PasswordStatus::CheckFailed);
  EXPECT_EQ(window->Results()[0].Password, "letmein");
  EXPECT_EQ(window->Results()[0].Quality, 0.0);
  EXPECT_FALSE(window->Results()[0].GuessesLog2.has_value());
  EXPECT_EQ(Text(1, 2), "");
  ExpectRowsShowTheRecords(1);
}

// The window goes while a password is being typed: its editor closes
// before the window is taken apart, not from within its destruction.
TEST_F(ResultsGridTest, ClosesWhileAPasswordIsBeingTyped) {
  Open();
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  QTest::keyClicks(QApplication::focusWidget(), "abc");
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  window.reset();
}

// Typed one after the other, each ended with Enter, two passwords make two
// rows: Enter on the new row moves on to the next new row. Enter on a row
// typed again stays on it.
TEST_F(ResultsGridTest, EnterOnTheNewRowMovesOnToTheNextOne) {
  Open();
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  TypeAndEnter("firstpass");
  TypeAndEnter("secondpass");
  ASSERT_EQ(window->Results().size(), 2u);
  EXPECT_EQ(window->Results()[0].Password, "firstpass");
  EXPECT_EQ(window->Results()[1].Password, "secondpass");
  EXPECT_EQ(Grid()->GetFocusCell(), (GridCellId{3, 0}));

  ClickCell(1, 0);
  Press(Qt::Key_F2);
  TypeAndEnter("thirdpass");
  EXPECT_EQ(window->Results()[0].Password, "thirdpass");
  EXPECT_EQ(Grid()->GetFocusCell(), (GridCellId{1, 0}));
}

// Copied passwords are marked secret for clipboard managers, a single cell
// without a line end, and the window clears them when their time is up and
// when it closes, but only while the clipboard still holds its copy. A
// double-click copies a password.
TEST_F(ResultsGridTest, CopiedPasswordsAreMarkedSecretAndClearedWhileStillTheWindows) {
  prefs.ClipboardClear = 1;
  Open();
  QClipboard* clipboard = QApplication::clipboard();
  ShowRun({{{PasswordStatus::NotChecked, "first", "f-i-r-s-t", 0}, 30},
           {{PasswordStatus::NotChecked, "second", "s-e-c-o-n-d", 0}, 35}});
  ClickCell(1, 0);
  window->CommandAction(kCopyCommand)->trigger();
  ASSERT_NE(clipboard->mimeData(), nullptr);
  EXPECT_EQ(clipboard->mimeData()->text(), "first");
  EXPECT_EQ(clipboard->mimeData()->data("x-kde-passwordManagerHint"), "secret");
  EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text().isEmpty(); }, 10'000));

  ClickCell(2, 0);
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
  EXPECT_EQ(clipboard->text(), "second");
  clipboard->setText("another program's text");
  window.reset();  // on exit, too, what is not the window's stays
  EXPECT_EQ(clipboard->text(), "another program's text");

  // Never cleared on time: set so in the Edit menu, kept in the settings.
  Open();
  ModalGuard guard;
  guard.Expect([](QWidget& modal) {
    auto* dialog = qobject_cast<QInputDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->intValue(), 1);
    dialog->setIntValue(0);
    dialog->accept();
  });
  window->CommandAction(kClipboardClearCommand)->trigger();
  ShowRun({{{PasswordStatus::NotChecked, "third", "t-h-i-r-d", 0}, 30}});
  ClickCell(1, 0);
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "third");
  EXPECT_FALSE(Grid()->Clipboard().ClearPending());
  window.reset();
  EXPECT_EQ(clipboard->text(), "");
  EXPECT_EQ(prefs.ClipboardClear, 0u);
}

// Dragging the edge of a heading resizes its column; a grid wider than the
// window scrolls sideways, and the next window opens with the width set.
TEST_F(ResultsGridTest, ColumnsDraggedWiderScrollSidewaysAndAreKept) {
  Open();
  const std::vector<MadeRecord> run = {
      {{PasswordStatus::NotChecked, std::string(128, 'x'), "", 0}, 30}};
  ShowRun(run);
  QHeaderView* heading = Grid()->horizontalHeader();
  const int before = Grid()->GetColumnWidth(0);
  const QPoint edge(heading->sectionViewportPosition(0) + before - 1, heading->height() / 2);
  QTest::mousePress(heading->viewport(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(heading->viewport(), edge + QPoint(400, 0));
  QTest::mouseRelease(heading->viewport(), Qt::LeftButton, {}, edge + QPoint(400, 0));
  const int dragged = Grid()->GetColumnWidth(0);
  EXPECT_NEAR(dragged, before + 400, 2);
  EXPECT_TRUE(QTest::qWaitFor([this] { return Grid()->horizontalScrollBar()->maximum() > 0; }));

  window.reset();
  EXPECT_EQ(prefs.ColumnWidths.substr(0, prefs.ColumnWidths.find(',')), std::to_string(dragged));
  Open();
  ShowRun(run);
  EXPECT_EQ(Grid()->GetColumnWidth(0), dragged);
}

TEST(ResultColumns, SharesTheWidthInTenthsOnlyWhenMarked) {
  using enum ResultColumns::Kind;
  struct Case {
    std::vector<ResultColumns::Kind> added;  // in the order of adding
    std::vector<int> widths;
    std::vector<int> grid_columns;  // of Hyphenated, Quality, Entropy, Guesses
  };
  const Case kCases[] = {
      {{}, {1001}, {-1, -1, -1, -1}},
      {{Quality}, {801, 200}, {-1, 1, -1, -1}},
      {{Hyphenated}, {300, 701}, {1, -1, -1, -1}},
      {{Hyphenated, Quality}, {300, 501, 200}, {1, 2, -1, -1}},
      {{Entropy}, {801, 200}, {-1, -1, 1, -1}},
      {{Entropy, Quality, Hyphenated}, {200, 400, 200, 200}, {1, 2, 3, -1}},
      {{Entropy, Hyphenated}, {300, 501, 200}, {1, -1, 2, -1}},
      {{Guesses, Quality}, {601, 200, 200}, {-1, 1, -1, 2}},
  };
  for (const Case& c : kCases) {
    ResultColumns columns;
    for (const ResultColumns::Kind kind : c.added) columns.Add(kind);
    EXPECT_EQ(columns.TakeWidths(1001), c.widths);
    EXPECT_TRUE(columns.TakeWidths(1001).empty());
    columns.MarkWidths();
    EXPECT_EQ(columns.TakeWidths(1001), c.widths);
    const std::vector<int> grid_columns{columns.Column(Hyphenated), columns.Column(Quality),
                                        columns.Column(Entropy), columns.Column(Guesses)};
    EXPECT_EQ(grid_columns, c.grid_columns);
  }
}

// The widths a user set win over the shares, and go to and come back from
// the settings' text; what cannot be read of that text sets nothing.
TEST(ResultColumns, KeepTheWidthsTheUserSet) {
  ResultColumns columns;
  columns.AddHyphenated();
  columns.AddQuality();
  EXPECT_EQ(columns.UserWidthsText(), "");
  columns.SetUserWidth(1, 640);
  EXPECT_EQ(columns.TakeWidths(1000), (std::vector<int>{300, 640, 200}));
  EXPECT_EQ(columns.UserWidthsText(), "0,640,0,0,0,0");

  ResultColumns read;
  read.AddQuality();
  for (const auto& [text, widths] : {std::pair{"120,640,90", std::vector<int>{120, 90}},
                                     {"120,x,90", {120, 200}},
                                     {"-5", {800, 200}},
                                     {"garbage", {800, 200}}}) {
    read.SetUserWidthsText(text);
    read.MarkWidths();
    EXPECT_EQ(read.TakeWidths(1000), widths) << text;
  }
}

}  // namespace
