#include "gui/results/results_pane.h"

#include <QStyle>

#include <algorithm>
#include <utility>

#include "engine/password_rating.h"
#include "gui/grid/fixed_width_font.h"
#include "gui/grid/grid_ctrl.h"
#include "gui/results/status_images.h"
#include "gui/rules/string_table.h"

namespace {

constexpr int kDataMargin = 2;
constexpr int kHeadingMargin = 3;
constexpr int kQualityFormat = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;

// Passwords read best in a font whose characters all have one width, so
// that l, 1 and I or O and 0 stand apart: Courier New at 10 points where it
// is installed, another font whose characters measure alike otherwise.
QFont ResultsFont() { return FixedWidthFont(QStringLiteral("Courier New"), 10); }

}  // namespace

ResultsPane::ResultsPane(CGridCtrl& grid, const Prefs& prefs, TypedPasswordScreen& screen)
    : m_grid(grid), m_screen(screen), m_source(m_results, m_columns, prefs) {
  m_columns.SetUserWidthsText(prefs.ColumnWidths);
  SetUpGrid();
}

ResultsPane::~ResultsPane() {
  DropTypedPassword();
  m_grid.SetDataSource(nullptr);
}

void ResultsPane::SetUpGrid() {
  m_grid.SetDefaultCell(GridRowKind::Data, {ResultsFont(), kDataMargin});
  QFont heading = m_grid.font();
  heading.setWeight(QFont::Bold);
  m_grid.SetDefaultCell(GridRowKind::Heading, {heading, kHeadingMargin});
  m_grid.clearSelection();
  m_grid.SetFocusCell(-1, -1);
  m_grid.SetEditable(false);
  m_grid.SetImageList(MakeStatusImageList());
  m_grid.SetDataSource(&m_source);
  SetCheckingUserPasswords(false);
  connect(&m_grid, &CGridCtrl::EditBegun, this, &ResultsPane::OnEditBegun);
  connect(&m_grid, &CGridCtrl::EditEnded, this, &ResultsPane::OnEditEnded);
  connect(&m_grid, &CGridCtrl::doubleClicked, this, &ResultsPane::OnDoubleClicked);
  connect(&m_grid, &CGridCtrl::ColumnResizedByUser, this,
          [this](int column, int width) { m_columns.SetUserWidth(column, width); });
}

void ResultsPane::SetCheckingUserPasswords(bool checking) {
  m_userPasswords = checking;
  m_grid.setAccessibleName(checking ? tr("User's passwords") : tr("Generated passwords"));
}

int ResultsPane::ColumnSpace() const {
  // Room for a vertical scroll bar, which the rows may bring, and a border.
  return m_grid.contentsRect().width() -
         m_grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_grid) -
         m_grid.frameWidth();
}

std::optional<std::size_t> ResultsPane::RecordOfRow(int row) const {
  const int data_row = m_grid.DataRowOf(row);
  if (data_row < 0 || static_cast<std::size_t>(data_row) >= m_results.size()) return std::nullopt;
  return static_cast<std::size_t>(data_row);
}

// --- Runs

void ResultsPane::PrepareColumns(bool hyphenated, bool quality, bool entropy, bool guesses) {
  m_lastDeletion.reset();
  m_grid.SetEditable(false);
  if (m_grid.GetRowCount() == 0) {
    m_grid.SetFixedRowCount(1);
  } else if (m_autoDelete || m_userPasswords) {
    m_grid.SetRowCount(1);
    m_grid.SetColumnCount(1);
    m_results.Clear();
    m_columns.Reset();
    emit ListChanged();
  }
  if (m_grid.GetColumnCount() == 0) {
    m_grid.SetColumnCount(1);
    m_columns.MarkWidths();
  }
  m_grid.SetItemText(0, 0, load_string(STR_PASSWORD));
  // clang-format off
  const struct {
    ResultColumns::Kind kind;
    bool wanted;
    StringId heading;
    int format;
  } kColumns[] = {
      {ResultColumns::Kind::Hyphenated, hyphenated, STR_HYPHENATED, kGridDefaultFormat},
      {ResultColumns::Kind::Quality, quality, STR_QUALITY, kQualityFormat},
      {ResultColumns::Kind::Entropy, entropy, STR_ENTROPY, kQualityFormat},
      {ResultColumns::Kind::Guesses, guesses, STR_GUESSES, kQualityFormat},
  };
  // clang-format on
  for (const auto& column : kColumns)
    if (column.wanted) AddColumn(column.kind, column.heading, column.format);
  ApplyColumnWidths();
}

void ResultsPane::AddColumn(ResultColumns::Kind kind, StringId heading, int format) {
  if (m_columns.Has(kind)) return;
  m_columns.Add(kind);
  m_grid.InsertColumn(load_string(heading), format, m_columns.Column(kind));
}

void ResultsPane::ApplyColumnWidths() {
  const std::vector<int> widths = m_columns.TakeWidths(ColumnSpace());
  for (std::size_t column = 0; column < widths.size(); ++column)
    m_grid.SetColumnWidth(static_cast<int>(column), widths[column]);
}

void ResultsPane::FollowGridWidth() {
  m_columns.MarkWidths();
  if (m_grid.GetColumnCount() > 0) ApplyColumnWidths();
}

void ResultsPane::BeginResults(const GenerationSettings& settings) {
  m_runQuality = settings.CalcQuality;
  PrepareColumns(settings.Algorithm == GenerationAlgorithm::Pronounceable && settings.ShowHyphen,
                 settings.CalcQuality, true, false);
}

// The rows' cells show what the source derives from the records, so a row
// costs nothing beyond its record.
void ResultsPane::AddRecords(std::vector<MadeRecord> records) {
  // The own odds column comes with the first record that has them: only
  // some generators know them.
  if (!m_columns.Has(ResultColumns::Kind::OwnOdds) &&
      std::any_of(records.begin(), records.end(),
                  [](const MadeRecord& made) { return made.record.OwnBits.has_value(); })) {
    AddColumn(ResultColumns::Kind::OwnOdds, STR_OWN_ODDS, kQualityFormat);
    ApplyColumnWidths();
  }
  for (MadeRecord& made : records) {
    m_spokenNames.Translate(made.record.Password, made.record.Hyphenated);
    m_results.Append(std::move(made.record),
                     m_runQuality ? std::optional(made.bits) : std::nullopt);
  }
  m_grid.SetRowCount(m_grid.GetRowCount() + static_cast<int>(records.size()));
}

void ResultsPane::EndResults() {
  m_grid.AutoSizeRows();
  m_grid.ResetScrollBars();
  m_grid.EnsureVisible(m_grid.GetRowCount() - 1, 0);
  m_grid.ExpandLastColumn();
  emit ListChanged();
}

std::size_t ResultsPane::TypedPasswordCount() const {
  // Generated records carry their generator's entropy; typed ones never do.
  return static_cast<std::size_t>(
      std::count_if(m_results.begin(), m_results.end(),
                    [](const PasswordRecord& record) { return !record.Entropy.has_value(); }));
}

ResultsPane::Deletion ResultsPane::TakeRows(const std::vector<std::size_t>& indexes) const {
  Deletion deletion;
  for (const std::size_t index : indexes)
    deletion.rows.push_back({index, m_results[index], m_results.ShownBits(index)});
  return deletion;
}

bool ResultsPane::DeleteSelectedRows() {
  std::vector<std::size_t> indexes;
  const QModelIndexList selected = m_grid.selectionModel()->selectedIndexes();
  for (const QModelIndex& index : selected) {
    if (const auto record = RecordOfRow(index.row() + m_grid.GetFixedRowCount()))
      indexes.push_back(*record);
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  if (indexes.empty()) return false;
  if (indexes.size() == m_results.size()) {
    DeleteAllResults();
    return true;
  }
  m_grid.EndEditing();
  Deletion deletion = TakeRows(indexes);
  const int first_row = m_grid.GetFixedRowCount();
  for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) {
    m_results.Erase(*index);
    m_grid.DeleteRow(first_row + static_cast<int>(*index));
  }
  // The row that took the place of the first one deleted is the next to go
  // with another Del.
  const int next = first_row + static_cast<int>(std::min(indexes.front(), m_results.size() - 1));
  m_grid.SetSelectedRange(next, 0, next, 0);
  m_grid.SetFocusCell(next, 0);
  m_grid.Refresh();
  m_lastDeletion = std::move(deletion);
  emit ListChanged();
  return true;
}

bool ResultsPane::UndoDelete() {
  if (!m_lastDeletion) return false;
  Deletion deletion = *std::exchange(m_lastDeletion, std::nullopt);
  if (deletion.columns) {
    // The whole grid went: its columns come back as they were, empty.
    const ResultColumns& columns = *deletion.columns;
    PrepareColumns(
        columns.Has(ResultColumns::Kind::Hyphenated), columns.Has(ResultColumns::Kind::Quality),
        columns.Has(ResultColumns::Kind::Entropy), columns.Has(ResultColumns::Kind::Guesses));
  }
  // The rows show the records by their place in the list, so a row added
  // at the end and a record put back at its index show every record where
  // it stood.
  for (Deletion::Row& row : deletion.rows) {
    m_results.Insert(row.index, std::move(row.record), row.bits);
    m_grid.SetRowCount(m_grid.GetRowCount() + 1);
  }
  if (m_userPasswords) {
    const int last = m_grid.GetRowCount() - 1;
    for (int column = 1; column < m_grid.GetColumnCount(); ++column)
      m_grid.SetItemState(last, column, GridCellState::ReadOnly);
  }
  m_grid.Refresh();
  emit ListChanged();
  return true;
}

void ResultsPane::DeleteAllResults() {
  std::vector<std::size_t> all(m_results.size());
  for (std::size_t index = 0; index < all.size(); ++index) all[index] = index;
  Deletion deletion = TakeRows(all);
  deletion.columns = m_columns;
  if (m_grid.GetRowCount() > 0 || m_grid.GetColumnCount() > 0) m_grid.DeleteAllItems();
  m_grid.Refresh();
  m_results.Clear();
  m_columns.Reset();
  SetCheckingUserPasswords(false);
  m_grid.SetEditable(false);
  if (!deletion.rows.empty()) m_lastDeletion = std::move(deletion);
  emit ListChanged();
}

// --- The user's passwords

void ResultsPane::StartUserPasswordCheck() {
  m_screen.TakeSettings();
  // The grid starts afresh with the password, quality and guesses columns.
  const bool auto_delete = std::exchange(m_autoDelete, true);
  SetCheckingUserPasswords(true);
  PrepareColumns(false, true, false, true);
  m_autoDelete = auto_delete;
  m_grid.SetEditable(true);
  const int row = AddEmptyEditRow();
  m_grid.SetSelectedRange(row, 0, row, 0);
  m_grid.SetFocusCell(row, 0);
  m_grid.setFocus();
}

void ResultsPane::EndUserPasswordCheck() {
  if (!m_userPasswords) return;
  m_lastDeletion.reset();
  m_grid.EndEditing();
  SetCheckingUserPasswords(false);
  m_grid.SetEditable(false);
  const int last = m_grid.GetRowCount() - 1;
  if (m_grid.DataRowOf(last) >= 0 && !RecordOfRow(last)) m_grid.DeleteRow(last);
}

void ResultsPane::DropTypedPassword() {
  SetCheckingUserPasswords(false);
  m_grid.EndEditing();
  m_grid.SetEditable(false);
}

int ResultsPane::AddEmptyEditRow() {
  const int last = m_grid.GetRowCount() - 1;
  if (m_grid.GetItemText(last, 0).empty()) return -1;
  const int row = last + 1;
  m_grid.SetRowCount(row + 1);
  for (int column = 1; column < m_grid.GetColumnCount(); ++column)
    m_grid.SetItemState(row, column, GridCellState::ReadOnly);
  return row;
}

// While a password is typed anew, its quality and guesses show nothing.
void ResultsPane::OnEditBegun(int row, int) {
  if (!m_userPasswords) return;
  m_screen.TakeSettings();
  if (const auto index = RecordOfRow(row)) m_results.HideRatings(*index);
  m_grid.Refresh();
}

void ResultsPane::OnEditEnded(int row, int) {
  if (!m_userPasswords) return;
  m_screen.TakeSettings();
  const std::string password(m_grid.GetItemText(row, 0));
  // A password typed into the new row, ended where it was typed (by Enter),
  // hands the focus on to the next new row, so that the next typing starts
  // a password of its own; a row edited again keeps the focus.
  const bool typed_anew = row == m_grid.GetRowCount() - 1 && !RecordOfRow(row);
  if (password.empty()) {
    DeleteEditedRow(row);
  } else {
    RateUserPassword(row, password);
  }
  m_grid.Refresh();
  const int added = AddEmptyEditRow();
  if (typed_anew && added >= 0 && m_grid.GetFocusCell().row == row) {
    m_grid.SetSelectedRange(added, 0, added, 0);
    m_grid.SetFocusCell(added, 0);
  }
  emit ListChanged();
}

void ResultsPane::OnDoubleClicked(const QModelIndex& index) {
  if (m_userPasswords || index.column() != 0) return;
  const int row = index.row() + m_grid.GetFixedRowCount();
  if (const auto record = RecordOfRow(row)) {
    m_grid.Clipboard().Put(QString::fromStdString(m_results[*record].Password));
  }
}

void ResultsPane::DeleteEditedRow(int row) {
  int focus = m_grid.GetFocusCell().row;
  if (const auto index = RecordOfRow(row)) m_results.Erase(*index);
  m_grid.DeleteRow(row);
  if (focus >= m_grid.GetRowCount()) focus = m_grid.GetRowCount() - 1;
  m_grid.SetSelectedRange(focus, 0, focus, 0);
  m_grid.SetFocusCell(focus, 0);
}

// A filter that cannot be opened leaves the password unscreened and unrated:
// its row shows no status and no quality, and its record says the check
// failed, so the row keeps a record of what it shows. The typed text then
// lives in the record alone.
void ResultsPane::RateUserPassword(int row, const std::string& password) {
  PasswordRecord record{PasswordStatus::CheckFailed, password, {}, 0.0};
  std::optional<std::uint32_t> shown_bits;
  if (std::optional<RatingSteps> rating = m_screen.PrepareScreening()) {
    rating->quality = m_columns.HasQuality();
    rating->guesses = true;
    const std::uint32_t bits = ScreenAndRatePassword(record, *rating);
    if (rating->quality) shown_bits = bits;
  }
  if (const auto index = RecordOfRow(row)) {
    m_results.Replace(*index, std::move(record), shown_bits);
  } else {
    m_results.Append(std::move(record), shown_bits);
  }
  m_grid.ResetItemText(row, 0);
}
