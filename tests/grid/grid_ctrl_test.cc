/*
 * Drives the grid control through its own calls, through key and mouse events and through the
 * images it paints, and checks the results on the grid, its Qt model, its signals and the
 * clipboard. Grid rows count the heading row as row 0 while the model holds only the rows below
 * it, so with one heading row, grid row 2 is model row 1. Cells take values of their own or, where
 * they have none, from a data source that the owner supplies. Most tests share a fixture with a
 * visible grid and fill it with texts naming their original row and column, which shows where a
 * cell went after a change.
 */
#include "gui/grid/grid_ctrl.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/support/readable_colour.h"
#include "gui/grid/grid_cell_progress.h"
#include "gui/grid/grid_model.h"
#include "user_input.h"

namespace {

using ::testing::ElementsAre;

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;

constexpr ColourRef kBlue = MakeColourRef(0, 0, 200);
constexpr ColourRef kRed = MakeColourRef(200, 0, 0);

// The owner's records: data row r shows rows[r], its first cell in blue with
// image r, its second over a bar at 10 * r.
class Records : public GridDataSource {
 public:
  // Open to the tests, which change a record directly and expect the grid to show the new text
  // without being told.
  std::vector<std::vector<std::string>> rows;
  // `data_row` counts from 0 below the heading. A row without a record gives an empty cell, so the
  // grid may have more rows than there are records.
  GridCellData CellData(int data_row, int column) const override {
    if (data_row < 0 || data_row >= static_cast<int>(rows.size())) return {};
    const std::vector<std::string>& cells = rows[data_row];
    GridCellData data;
    // A record with fewer texts than the grid has columns leaves the text empty, but the image,
    // colour and bar below still follow from the column.
    if (column < static_cast<int>(cells.size())) data.text = cells[column];
    if (column == 0) {
      data.image = data_row;
      data.text_colour = kBlue;
    }
    if (column == 1) data.bar = GridBar{1, 10 * data_row, 0, 100, kRed};
    return data;
  }
};

// A heading row and data rows of own texts, "r<row>c<column>".
void Fill(CGridCtrl& grid, int rows, int columns) {
  // `rows` includes the heading row, so Fill(grid, 3, 2) gives one heading row and two data rows.
  // The heading comes first; the row count then grows past it.
  grid.SetFixedRowCount(1);
  grid.SetRowCount(rows);
  grid.SetColumnCount(columns);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      grid.SetItemText(row, column, "r" + std::to_string(row) + "c" + std::to_string(column));
    }
  }
}

std::vector<std::string> RowTexts(const CGridCtrl& grid, int row) {
  std::vector<std::string> texts;
  for (int column = 0; column < grid.GetColumnCount(); ++column) {
    texts.emplace_back(grid.GetItemText(row, column));
  }
  return texts;
}

// The open in-place editor; a closed one may linger, hidden, until deleted.
QLineEdit* OpenEditor(const CGridCtrl& grid) {
  // Editors are found by object name among the grid's children, and the visible one is taken to be
  // open.
  for (QLineEdit* editor : grid.findChildren<QLineEdit*>(QStringLiteral("gridCellEditor"))) {
    if (editor->isVisible()) return editor;
  }
  return nullptr;
}

// Takes a grid row and gives a point in the viewport, where the mouse helpers send their events.
// It suits data rows only: heading row 0 would ask the model for row -1, which it does not have.
QPoint CellCentre(CGridCtrl& grid, int row, int column) {
  return grid.visualRect(grid.model()->index(row - grid.GetFixedRowCount(), column)).center();
}

// The grid is shown because cell positions are needed for clicks and an editor counts as open only
// when visible. The fixed size leaves room for the few cells that the tests click. The signals are
// recorded as cells, so a test can check both how many came and for which cell.
class GridCtrlTest : public ::testing::Test {
 protected:
  GridCtrlTest() {
    grid.resize(400, 300);
    grid.show();
    QObject::connect(&grid, &CGridCtrl::EditBegun, [this](int row, int column) {
      begun.push_back({row, column});
    });
    QObject::connect(&grid, &CGridCtrl::EditEnded, [this](int row, int column) {
      ended.push_back({row, column});
    });
  }
  CGridCtrl grid;
  std::vector<GridCellId> begun;  // cells of the EditBegun signals, in order
  std::vector<GridCellId> ended;
};

TEST_F(GridCtrlTest, CountChangesKeepCellsAndAddEmptyOrdinaryOnes) {
  Fill(grid, 3, 2);
  grid.SetItemFgColour(1, 1, MakeColourRef(128, 0, 0));

  // Both counts grow, so cell (3, 2) lies in a new row and a new column at once and must still be
  // an ordinary empty cell.
  grid.SetColumnCount(3);
  grid.SetRowCount(4);
  EXPECT_THAT(RowTexts(grid, 1), ElementsAre("r1c0", "r1c1", ""));
  EXPECT_THAT(RowTexts(grid, 3), ElementsAre("", "", ""));
  EXPECT_EQ(grid.GetItemFgColour(1, 1), MakeColourRef(128, 0, 0));
  EXPECT_STREQ(grid.GetCell(3, 2)->GetClassName(), "CGridCell");
  EXPECT_EQ(grid.GetItemImage(3, 2), -1);
  EXPECT_EQ(grid.GetItemFgColour(3, 2), kDefaultColour);

  // Shrinking drops cells for good: growing again brings empty ones.
  grid.SetColumnCount(1);
  grid.SetRowCount(2);
  EXPECT_FALSE(grid.IsValid(1, 1));
  // Writing to a cell that is gone reports false and does not bring the cell back.
  EXPECT_FALSE(grid.SetItemText(2, 0, "x"));
  grid.SetColumnCount(2);
  grid.SetRowCount(3);
  EXPECT_THAT(RowTexts(grid, 1), ElementsAre("r1c0", ""));
  EXPECT_THAT(RowTexts(grid, 2), ElementsAre("", ""));
  EXPECT_EQ(grid.GetItemFgColour(1, 1), kDefaultColour);
  // The model leaves the heading row out: three grid rows are two model rows.
  EXPECT_EQ(grid.model()->rowCount(), 2);

  // Fewer rows than fixed rows take the heading row too.
  grid.SetRowCount(0);
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
  EXPECT_EQ(grid.model()->rowCount(), 0);
  // A heading row on an empty grid adds the row it needs, so the count goes from 0 to 1. A second
  // heading row is refused with an exception.
  grid.SetFixedRowCount(1);
  EXPECT_EQ(grid.GetRowCount(), 1);
  EXPECT_THROW(grid.SetFixedRowCount(2), std::invalid_argument);
}

TEST_F(GridCtrlTest, InsertedColumnShiftsCellsAndWidthsRight) {
  Fill(grid, 3, 2);
  grid.SetColumnWidth(0, 50);
  grid.SetColumnWidth(1, 70);
  // An image on one cell serves as a marker: after the insertion it must be at (1, 2), and the new
  // cell at (1, 1) must have none.
  grid.SetItemImage(1, 1, 2);

  EXPECT_EQ(grid.InsertColumn("Mid", kCentred, 1), 1);
  EXPECT_THAT(RowTexts(grid, 0), ElementsAre("r0c0", "Mid", "r0c1"));
  EXPECT_THAT(RowTexts(grid, 1), ElementsAre("r1c0", "", "r1c1"));
  EXPECT_EQ(grid.GetItemImage(1, 2), 2);
  EXPECT_EQ(grid.GetItemImage(1, 1), -1);
  EXPECT_EQ(grid.GetColumnWidth(0), 50);
  // The old column 1 is now column 2 and has taken its 70 pixels along.
  EXPECT_EQ(grid.GetColumnWidth(2), 70);
  // The column's format goes to its heading, its cells and later rows.
  grid.SetRowCount(4);
  // Row 3 was added after the insertion, so its format can only come from what the grid remembers
  // for the column, not from the cells that were there at the time.
  EXPECT_EQ(grid.GetItemFormat(0, 1), kCentred);
  EXPECT_EQ(grid.GetItemFormat(3, 1), kCentred);
  EXPECT_EQ(grid.GetItemFormat(3, 2), kGridDefaultFormat);

  // Without a position the column goes to the end, and the returned index 3 is the number of
  // columns there were before.
  EXPECT_EQ(grid.InsertColumn("Last", kCentred), 3);
  EXPECT_EQ(grid.GetItemText(0, 3), "Last");
}

TEST_F(GridCtrlTest, ReplacedCellKeepsItsAttributes) {
  Fill(grid, 2, 2);
  grid.SetItemImage(1, 1, 3);
  grid.SetItemFgColour(1, 1, MakeColourRef(0, 128, 0));
  grid.SetItemFormat(1, 1, kCentred);
  grid.SetItemState(1, 1, GridCellState::ReadOnly | GridCellState::Selected);

  // Run after the change to a progress cell and again after the change back, so attributes must
  // survive in both directions.
  auto expect_attributes_kept = [this] {
    EXPECT_EQ(grid.GetItemText(1, 1), "r1c1");
    EXPECT_EQ(grid.GetItemImage(1, 1), 3);
    EXPECT_EQ(grid.GetItemFgColour(1, 1), MakeColourRef(0, 128, 0));
    EXPECT_EQ(grid.GetItemFormat(1, 1), kCentred);
    EXPECT_EQ(grid.GetItemState(1, 1), GridCellState::ReadOnly | GridCellState::Selected);
  };
  CGridCellProgress* progress = grid.SetCellType<CGridCellProgress>(1, 1);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(grid.GetCell(1, 1), progress);
  EXPECT_EQ(progress->GetGrid(), &grid);
  EXPECT_STREQ(grid.GetCell(1, 1)->GetClassName(), "CGridCellProgress");
  expect_attributes_kept();

  // From here on `progress` refers to a cell that has been replaced, so it is not used again.
  grid.SetCellType<CGridCell>(1, 1);
  EXPECT_STREQ(grid.GetCell(1, 1)->GetClassName(), "CGridCell");
  expect_attributes_kept();
  // Row 2 does not exist in a grid of two rows, and the answer is a null pointer, not an
  // exception.
  EXPECT_EQ(grid.SetCellType<CGridCellProgress>(2, 0), nullptr);
}

TEST_F(GridCtrlTest, DeletedRowTakesItsCellsAlong) {
  Fill(grid, 4, 2);
  // Colour and cell class mark row 3, so the test sees that the whole cells move up to row 2 and
  // not only their texts.
  grid.SetItemFgColour(3, 0, MakeColourRef(0, 0, 255));
  grid.SetCellType<CGridCellProgress>(3, 1);

  EXPECT_TRUE(grid.DeleteRow(2));
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_THAT(RowTexts(grid, 2), ElementsAre("r3c0", "r3c1"));
  EXPECT_EQ(grid.GetItemFgColour(2, 0), MakeColourRef(0, 0, 255));
  EXPECT_STREQ(grid.GetCell(2, 1)->GetClassName(), "CGridCellProgress");
  EXPECT_EQ(grid.model()->rowCount(), 2);
  // Three rows are left, 0 to 2, so row 3 is out of range and nothing is deleted.
  EXPECT_FALSE(grid.DeleteRow(3));

  // Clears the columns and the heading row as well as the data, and with no heading row the header
  // view is hidden.
  grid.DeleteAllItems();
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
  EXPECT_TRUE(grid.horizontalHeader()->isHidden());
}

// Data cells show what the source derives from its records, through the
// grid's operations and the model's roles alike; what a cell has of its own
// wins, and dropping it brings the source's value back.
TEST_F(GridCtrlTest, OwnValuesWinOverTheDataSource) {
  Records records;
  records.rows = {{"alpha", "al-pha"}, {"beta", "be-ta"}};
  GridImageList images;
  // Two images, because the records ask for image 0 and image 1. Without the second, the
  // decoration role would have no icon to give for "beta".
  for (int image = 0; image < 2; ++image) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    images.Add(QIcon(pixmap));
  }
  grid.SetImageList(images);
  grid.SetDataSource(&records);
  grid.SetFixedRowCount(1);
  // A heading row, two rows with records and one row past their end, which must stay empty.
  grid.SetRowCount(4);
  grid.SetColumnCount(2);

  EXPECT_EQ(grid.GetItemText(0, 0), "");  // the heading row is never asked
  EXPECT_THAT(RowTexts(grid, 1), ElementsAre("alpha", "al-pha"));
  EXPECT_THAT(RowTexts(grid, 2), ElementsAre("beta", "be-ta"));
  EXPECT_THAT(RowTexts(grid, 3), ElementsAre("", ""));
  EXPECT_EQ(grid.GetItemImage(2, 0), 1);
  EXPECT_EQ(grid.GetItemFgColour(2, 0), kBlue);
  // The cell's class follows the source too: a record with a bar makes a progress cell, and the
  // row without a record keeps a plain one.
  EXPECT_STREQ(grid.GetCell(2, 1)->GetClassName(), "CGridCellProgress");
  EXPECT_STREQ(grid.GetCell(3, 1)->GetClassName(), "CGridCell");
  // Grid row 2 is data row 1, so the bar stands at 10 * 1 = 10.
  EXPECT_EQ(grid.GetCellLook(2, 1).data.bar, (GridBar{1, 10, 0, 100, kRed}));

  const QAbstractItemModel& model = *grid.model();
  const QModelIndex beta = model.index(1, 0);
  EXPECT_EQ(model.data(beta, Qt::DisplayRole).toString(), "beta");
  EXPECT_EQ(model.data(beta, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 200));
  EXPECT_EQ(model.data(beta, GridModel::GridImageRole).toInt(), 1);
  EXPECT_FALSE(model.data(beta, Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_EQ(model.data(model.index(1, 1), GridModel::GridBarRole).value<GridBar>().position, 10);
  // Model row 2 is grid row 3, which has no record, so the role gives an invalid value and not a
  // bar at zero.
  EXPECT_FALSE(model.data(model.index(2, 1), GridModel::GridBarRole).isValid());

  // An empty text, image -1 and the default colour count as values of the cell's own once they are
  // set. They must hide "be-ta", image 1 and blue, not let them show through.
  grid.SetItemText(2, 1, "");
  grid.SetItemImage(2, 0, -1);
  grid.SetItemFgColour(2, 0, kDefaultColour);
  grid.SetCellType<CGridCellProgress>(1, 1)->SetPos(70);
  EXPECT_THAT(RowTexts(grid, 2), ElementsAre("beta", ""));
  EXPECT_EQ(grid.GetItemImage(2, 0), -1);
  EXPECT_EQ(grid.GetItemFgColour(2, 0), kDefaultColour);
  EXPECT_EQ(grid.GetCellLook(1, 1).data.bar->position, 70);
  // Resetting differs from setting an empty text: it drops the cell's own text, so the record's
  // shows again.
  grid.ResetItemText(2, 1);
  EXPECT_EQ(grid.GetItemText(2, 1), "be-ta");

  // The record changes without a word to the grid, so GetItemText must ask the source at the time
  // of the call and not answer from an earlier copy.
  records.rows[0][0] = "gamma";
  EXPECT_EQ(grid.GetItemText(1, 0), "gamma");
  EXPECT_EQ(grid.DataRowOf(1), 0);
  EXPECT_EQ(grid.DataRowOf(0), -1);
  // The fixture's grid outlives the local `records` it was given a pointer to, so the source is
  // taken away before the test ends. The texts that came from it go as well.
  grid.SetDataSource(nullptr);
  EXPECT_EQ(grid.GetItemText(1, 0), "");
}

TEST_F(GridCtrlTest, SelectionAndFocusCellLeaveTheHeadingOut) {
  Fill(grid, 4, 3);
  // The range is inclusive and starts in the heading row. What is left of it are rows 1 and 2 in
  // columns 0 and 1: the four cells counted below.
  grid.SetSelectedRange(0, 0, 2, 1);
  EXPECT_EQ(grid.GetItemState(0, 0) & GridCellState::Selected, 0u);
  EXPECT_NE(grid.GetItemState(1, 0) & GridCellState::Selected, 0u);
  EXPECT_NE(grid.GetItemState(2, 1) & GridCellState::Selected, 0u);
  EXPECT_EQ(grid.GetItemState(2, 2) & GridCellState::Selected, 0u);
  EXPECT_EQ(grid.GetItemState(3, 0) & GridCellState::Selected, 0u);

  grid.SetFocusCell(3, 2);
  EXPECT_EQ(grid.GetFocusCell(), (GridCellId{3, 2}));
  // Exactly Focused and nothing else: moving the focus cell from code does not select it, and the
  // four selected cells stay selected.
  EXPECT_EQ(grid.GetItemState(3, 2), GridCellState::Focused);
  EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 4);

  // The heading row cannot hold the focus. Asking for it leaves no focus cell, where keeping (3,
  // 2) would also have been thinkable.
  grid.SetFocusCell(0, 1);
  EXPECT_FALSE(grid.GetFocusCell().IsValid());

  // A click selects the one cell and makes it the focus cell.
  MouseClick(grid.viewport(), CellCentre(grid, 2, 2));
  EXPECT_EQ(grid.GetFocusCell(), (GridCellId{2, 2}));
  EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 1);
  EXPECT_NE(grid.GetItemState(2, 2) & GridCellState::Selected, 0u);
}

TEST_F(GridCtrlTest, CopyPutsTheSelectedCellsOnTheClipboard) {
  Fill(grid, 4, 3);
  MouseClick(grid.viewport(), CellCentre(grid, 1, 0));
  // Control adds to the selection where a plain click replaces it, so three cells in an L shape
  // end up selected.
  MouseClick(grid.viewport(), CellCentre(grid, 1, 1), Qt::ControlModifier);
  MouseClick(grid.viewport(), CellCentre(grid, 2, 0), Qt::ControlModifier);

  // The rectangle the selection spans, with the unselected cell (2, 1) empty.
  const std::string expected = "r1c0\tr1c1\nr2c0\t\n";
  EXPECT_EQ(grid.GetSelectedText(), expected);
  // Emptied first, so that the text found afterwards must come from the key press and not from an
  // earlier copy.
  QApplication::clipboard()->clear();
  KeyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);

  // The heading is not part of "all": three data rows of three cells are copied, and the last row
  // ends in a newline too.
  grid.SelectAll();
  grid.Copy();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "r1c0\tr1c1\tr1c2\nr2c0\tr2c1\tr2c2\nr3c0\tr3c1\tr3c2\n");

  // Dragging one cell carries its bare text.
  const std::unique_ptr<QMimeData> dragged(grid.model()->mimeData({grid.model()->index(1, 2)}));
  // Model index (1, 2) is grid cell (2, 2). Unlike the copied text, a dragged cell has no newline
  // at its end.
  EXPECT_EQ(dragged->text(), "r2c2");
}

TEST_F(GridCtrlTest, EditingSignalsBeginAndEndWithTheCell) {
  Fill(grid, 3, 2);
  grid.SetEditable(true);

  // Typing on the focus cell starts the edit with the typed letter, which
  // replaces the text; Enter commits.
  grid.SetFocusCell(2, 1);
  // The key goes to the grid, as no editor exists yet. The later letters go to the editor that
  // this key opened.
  KeyClick(&grid, Qt::Key_X);
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_EQ(begun[0], (GridCellId{2, 1}));
  EXPECT_TRUE(ended.empty());
  auto* editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr);
  KeyClicks(editor, "yz");
  KeyClick(editor, Qt::Key_Return);
  // The editor may close only once the event loop runs again, so the end signal is waited for and
  // not expected straight after the key.
  ASSERT_TRUE(WaitFor([&] { return ended.size() == 1u; }));
  EXPECT_EQ(ended[0], (GridCellId{2, 1}));
  EXPECT_EQ(grid.GetItemText(2, 1), "xyz");

  // Escape cancels: the cell keeps its text and the end is still signalled.
  grid.SetFocusCell(1, 0);
  KeyClick(&grid, Qt::Key_F2);
  ASSERT_EQ(begun.size(), 2u);
  editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr);
  // F2 opens the editor on the existing text, whereas typing a letter began with that letter
  // alone.
  EXPECT_EQ(editor->text(), "r1c0");
  KeyClicks(editor, "changed");
  KeyClick(editor, Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return ended.size() == 2u; }));
  EXPECT_EQ(ended[1], (GridCellId{1, 0}));
  EXPECT_EQ(grid.GetItemText(1, 0), "r1c0");
}

TEST_F(GridCtrlTest, OnlyEditableCellsOpenAnEditor) {
  Fill(grid, 3, 2);
  grid.SetItemState(1, 1, GridCellState::ReadOnly);
  struct Case {
    bool grid_editable;
    int row, column;
    bool edits;
  };
  // One case for each condition: a grid that is not editable, a read-only cell in an editable
  // grid, and an ordinary cell in an editable grid, the only one that opens.
  for (const Case& c :
       {Case{false, 1, 0, false}, Case{true, 1, 1, false}, Case{true, 2, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.column);
    grid.SetEditable(c.grid_editable);
    EXPECT_EQ(grid.IsCellEditable(c.row, c.column), c.edits);
    // Cleared for each case, so the size below counts the signals of this double click alone.
    begun.clear();
    MouseDoubleClick(grid.viewport(), CellCentre(grid, c.row, c.column));
    EXPECT_EQ(begun.size(), c.edits ? 1u : 0u);
    // Closes the editor of this case, or the next one would start with it still open.
    if (auto* editor = OpenEditor(grid)) {
      KeyClick(editor, Qt::Key_Escape);
    }
  }
  grid.SetEditable(true);
  EXPECT_FALSE(grid.IsCellEditable(0, 0));  // the heading row
}

TEST_F(GridCtrlTest, QualityCellRefusesEditing) {
  Fill(grid, 2, 2);
  CGridCellProgress* progress = grid.SetCellType<CGridCellProgress>(1, 1);
  // The order of the handlers matters: std::runtime_error derives from std::exception, so the
  // second handler alone would accept it. The refusal must be of another type, with exactly this
  // text.
  try {
    progress->Edit(grid.viewport(), grid.GetCellLook(1, 1));
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error&) {
    ADD_FAILURE() << "reported as a runtime error";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "The not editable object");
  }
}

TEST_F(GridCtrlTest, TitleTipShowsOnlyForCutOffText) {
  Fill(grid, 3, 1);
  grid.SetColumnWidth(0, 80);
  grid.SetItemText(1, 0, "short");
  grid.SetItemText(2, 0, "a text much too long for eighty pixels");
  // Sends the tool tip event directly instead of moving the mouse and waiting for Qt's delay. The
  // event carries the point both in the viewport and on the screen.
  const auto hover = [this](int row) {
    const QPoint at = CellCentre(grid, row, 0);
    QHelpEvent event(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &event);
  };
  EXPECT_FALSE(grid.IsTextCutOff(1, 0));
  // The short text goes first, while no tip is up: a tip left from the long text could still be
  // visible and spoil this check.
  hover(1);
  EXPECT_FALSE(QToolTip::isVisible());

  EXPECT_TRUE(grid.IsTextCutOff(2, 0));
  hover(2);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(QToolTip::text().contains("a text much too long for eighty pixels"));
  // Tool tips belong to the whole application, so this one is hidden before another test looks.
  QToolTip::hideText();
}

// Ctrl+Plus (or Ctrl+=) and Ctrl+Minus widen and narrow the focus cell's
// column, Ctrl+0 fits it to its longest text; each tells the owner, as a
// drag of the heading's edge does, and leaves the other columns alone.
TEST_F(GridCtrlTest, KeysResizeTheFocusCellsColumnAsTheUserSetsIt) {
  Fill(grid, 3, 2);
  grid.SetItemText(2, 1, "a text much too long for eighty pixels");
  grid.SetColumnWidth(0, 80);
  grid.SetColumnWidth(1, 80);
  std::vector<std::pair<int, int>> told;
  // Connected after the widths are set, so `told` starts empty and holds only what the key presses
  // report.
  QObject::connect(&grid, &CGridCtrl::ColumnResizedByUser,
                   [&told](int column, int width) { told.emplace_back(column, width); });
  grid.setFocus();
  grid.SetFocusCell(1, 1);
  // One press changes the width by two average characters of the grid's font. It is worked out
  // here because the font differs between machines.
  const int step = 2 * grid.fontMetrics().averageCharWidth();
  // The widths build on one another, so the order of the entries matters. With an average
  // character of 7 pixels the step is 14, and the column goes from 80 to 94, 108, 122 and back to
  // 108.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int width;
  } kPresses[] = {
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 80 + step},
      {Qt::Key_Equal, Qt::ControlModifier, 80 + 2 * step},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 80 + 3 * step},
      {Qt::Key_Minus, Qt::ControlModifier, 80 + 2 * step},
  };
  for (const auto& press : kPresses) {
    KeyClick(&grid, press.key, press.modifiers);
    EXPECT_EQ(grid.GetColumnWidth(1), press.width) << press.key;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::pair(1, press.width));
  }
  ASSERT_TRUE(grid.IsTextCutOff(2, 1));
  KeyClick(&grid, Qt::Key_0, Qt::ControlModifier);
  // Includes row 0, so the heading's text has to fit as well.
  for (int row = 0; row < grid.GetRowCount(); ++row) EXPECT_FALSE(grid.IsTextCutOff(row, 1)) << row;
  EXPECT_EQ(told.back(), std::pair(1, grid.GetColumnWidth(1)));
  // Fitted exactly: a pixel less cuts the long text.
  grid.SetColumnWidth(1, grid.GetColumnWidth(1) - 1);
  EXPECT_TRUE(grid.IsTextCutOff(2, 1));
  EXPECT_EQ(grid.GetColumnWidth(0), 80);
  // Four presses and the fit make five. The SetColumnWidth call just above added none: a width set
  // by code is not reported as the user's.
  EXPECT_EQ(told.size(), 5u);
}

// The grid follows the desktop's palette, light or dark, and a cell's own
// text colour (the status colours' defaults here: olive, dark red, black)
// reaches 4.5:1 on the cell's background, measured on the painted glyphs.
TEST(GridLookTest, CellsFollowTheThemeAndTheirColoursStayReadable) {
  struct Theme {
    const char* name;
    QRgb base, text;
  };
  const QPalette desktop = QApplication::palette();
  for (const Theme& theme : {Theme{"light", qRgb(0xFF, 0xFF, 0xFF), qRgb(0, 0, 0)},
                             Theme{"dark", qRgb(0x2A, 0x2A, 0x2A), qRgb(0xFF, 0xFF, 0xFF)}}) {
    QPalette palette = desktop;
    palette.setColor(QPalette::Base, theme.base);
    palette.setColor(QPalette::Text, theme.text);
    QApplication::setPalette(palette);
    CGridCtrl grid;
    // The desktop's palette is put back as soon as the grid exists, so later tests are not
    // affected. The background check below expects the grid to keep the theme it was built under.
    QApplication::setPalette(desktop);
    Fill(grid, 2, 1);
    // Some of these need adjusting before they can be read: black on the dark base has a contrast
    // of only about 1.5:1 by the WCAG formula.
    for (const ColourRef colour :
         {MakeColourRef(160, 160, 0), MakeColourRef(160, 0, 0), MakeColourRef(0, 0, 0)}) {
      SCOPED_TRACE(testing::Message() << theme.name << " theme, colour " << std::hex << colour);
      grid.SetItemFgColour(1, 0, colour);
      QImage image(60, 20, QImage::Format_RGB32);
      QPainter painter(&image);
      EXPECT_TRUE(grid.DrawCell(painter, 1, 0, image.rect()));
      // Painting is ended before the pixels are read, so that they are the finished ones.
      painter.end();
      // Two pixels from the right edge at half height, beyond the short text on the left, so this
      // is bare background.
      const QRgb background = image.pixel(58, 10);
      EXPECT_EQ(background, theme.base);
      const auto ref = [](QRgb rgb) { return MakeColourRef(qRed(rgb), qGreen(rgb), qBlue(rgb)); };
      // 1.0 is the contrast of a colour with itself. The best pixel counts, since the smoothed
      // edges of a glyph lie between text and background and would fall short even for a readable
      // colour.
      double best = 1.0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
          best = std::max(best, ContrastRatio(ref(image.pixel(x, y)), ref(background)));
      }
      EXPECT_GE(best, kReadableContrast);
    }
  }
}

// A text far wider than its cell paints as the part the cell shows, and
// narrow characters fill the cell as far as they reach.
TEST_F(GridCtrlTest, ALongTextPaintsWhatTheCellShows) {
  Fill(grid, 2, 1);
  // Writes to the same cell and paints it afresh on white, so two images differ only through their
  // texts.
  const auto render = [this](const std::string& text) {
    grid.SetItemText(1, 0, text);
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    grid.DrawCell(painter, 1, 0, image.rect());
    return image;
  };
  const std::string wide(40, 'W');
  // Forty W are wider than the 120 pixels, so what follows them must make no difference.
  EXPECT_EQ(render(wide + std::string(5000, 'i')), render(wide + std::string(5000, 'M')));
  // Guards the comparison above, which would also hold if long texts painted nothing.
  EXPECT_NE(render(wide), render(""));
  // 200 narrow letters already overfill the cell, so 5000 look the same. Ten do not fill it, so
  // the difference from them shows that a long text is not cut too early.
  EXPECT_EQ(render(std::string(5000, 'i')), render(std::string(200, 'i')));
  EXPECT_NE(render(std::string(5000, 'i')), render(std::string(10, 'i')));
  // The cut line ends in an ellipsis: it paints as a part of it that the
  // cell shows whole, followed by one.
  const QImage cut = render(wide);
  bool ellipsis = false;
  // Tries the first 1 to 39 letters until one of these parts with an ellipsis paints exactly like
  // the cut text. The part alone must look different, which shows that the ellipsis is really
  // visible. Searching avoids assuming how many letters the font lets in.
  for (std::size_t kept = 1; kept < wide.size() && !ellipsis; ++kept) {
    const std::string part = wide.substr(0, kept);
    ellipsis = render(part) != cut && render(part + "\u2026") == cut;
  }
  EXPECT_TRUE(ellipsis);
}

TEST_F(GridCtrlTest, OneLineRowsShareOneFittedHeight) {
  Fill(grid, 5, 2);
  QFont big = grid.font();
  big.setPixelSize(30);
  grid.SetItemFormat(3, 1, Qt::AlignLeft | Qt::AlignTop);  // may take several lines
  // Its format above lacks the single-line flag, so the newline counts and row 3 needs two lines,
  // unlike its neighbours.
  grid.SetItemText(3, 1, "two\nlines");
  grid.SetDefaultCell(GridRowKind::Data, {big, 2});

  grid.AutoSizeRows();
  const int one_line = grid.GetRowHeight(1);
  // The 4 is the default cell's 2, once above and once below the text.
  EXPECT_GE(one_line, QFontMetrics(big).height() + 4);
  for (int row : {2, 4}) EXPECT_EQ(grid.GetRowHeight(row), one_line);
  // The second line adds at least one line spacing to the height of the one-line rows.
  EXPECT_GE(grid.GetRowHeight(3), one_line + QFontMetrics(big).lineSpacing());

  // The row added after the fitting takes the fitted height without another AutoSizeRows call.
  grid.SetRowCount(6);
  EXPECT_EQ(grid.GetRowHeight(5), one_line);
}

}  // namespace
