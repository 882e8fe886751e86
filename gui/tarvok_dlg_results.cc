// The main window's results grid: its set-up, the columns and rows of runs,
// Delete, and the user's-passwords mode, in which the grid is the editor of
// passwords the user types to have them screened and rated.
#include <QFontDatabase>
#include <QStyle>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/quality.h"
#include "gui/grid/grid_cell_progress.h"
#include "gui/grid/grid_ctrl.h"
#include "gui/status_look.h"
#include "gui/string_table.h"
#include "gui/tarvok_dlg.h"

namespace {

// The quality bar's scale: full at 128 bits.
constexpr std::int32_t kQualityScaleBits = 128;

constexpr int kDataMargin = 2;
constexpr int kHeadingMargin = 3;
constexpr int kQualityFormat = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;

// Passwords read best in a font whose characters all have one width, so
// that l, 1 and I or O and 0 stand apart: Courier New at 10 points where it
// is installed, the system's fixed-width font otherwise.
QFont ResultsFont() {
  static const QString kFace = QStringLiteral("Courier New");
  QFont font = QFontDatabase::families().contains(kFace, Qt::CaseInsensitive)
                   ? QFont(kFace)
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  return font;
}

}  // namespace

void CTarvokDlg::SetUpGrid() {
  m_grid->SetDefaultCell(GridRowKind::Data, {ResultsFont(), kDataMargin});
  QFont heading = m_grid->font();
  heading.setWeight(QFont::Bold);
  m_grid->SetDefaultCell(GridRowKind::Heading, {heading, kHeadingMargin});
  m_grid->clearSelection();
  m_grid->SetFocusCell(-1, -1);
  m_grid->SetEditable(false);
  m_grid->SetImageList(MakeStatusImageList());
  m_grid->SetTextSource(&m_results);
  connect(m_grid, &CGridCtrl::EditBegun, this, &CTarvokDlg::OnEditBegun);
  connect(m_grid, &CGridCtrl::EditEnded, this, &CTarvokDlg::OnEditEnded);
}

bool CTarvokDlg::PronounceableHyphenated() const {
  return m_values.algorithm == 0 && m_values.show_hyphen == CheckState::Checked;
}

bool CTarvokDlg::QualityWanted() const { return m_values.quality == CheckState::Checked; }

int CTarvokDlg::ColumnSpace() const {
  // Room for a vertical scroll bar, which the rows may bring, and a border.
  return m_grid->contentsRect().width() -
         m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid) -
         m_grid->frameWidth();
}

// --- Runs

void CTarvokDlg::PrepareColumns() {
  m_grid->SetEditable(false);
  if (m_grid->GetRowCount() == 0) {
    m_grid->SetFixedRowCount(1);
  } else if (m_autoDelete || m_userPasswords) {
    m_grid->SetRowCount(1);
    m_grid->SetColumnCount(1);
    m_results.Clear();
    m_columns.Reset();
  }
  if (m_grid->GetColumnCount() == 0) {
    m_grid->SetColumnCount(1);
    m_columns.MarkWidths();
  }
  m_grid->SetItemText(0, 0, load_string(STR_PASSWORD));
  if (PronounceableHyphenated() && !m_columns.HasHyphenated()) {
    m_grid->InsertColumn(load_string(STR_HYPHENATED), kGridDefaultFormat, 1);
    m_columns.AddHyphenated();
  }
  if ((QualityWanted() || m_userPasswords) && !m_columns.HasQuality()) {
    m_grid->InsertColumn(load_string(STR_QUALITY), kQualityFormat);
    m_columns.AddQuality();
  }
  const std::vector<int> widths = m_columns.TakeWidths(ColumnSpace());
  for (std::size_t column = 0; column < widths.size(); ++column)
    m_grid->SetColumnWidth(static_cast<int>(column), widths[column]);
}

// The row's texts are the record's, read by the grid from the list.
void CTarvokDlg::AddResultRow(const PasswordRecord& record, std::uint32_t bits) {
  const int row = m_grid->GetRowCount();
  m_grid->SetRowCount(row + 1);
  ShowStatus(row, record.Status);
  if (PronounceableHyphenated()) {
    m_grid->SetItemFgColour(row, m_columns.HyphenatedColumn(),
                            LookOfStatus(record.Status, m_prefs).colour);
  }
  std::optional<std::uint32_t> shown_bits;
  if (QualityWanted()) {
    FillQualityCell(row, bits);
    shown_bits = bits;
  }
  m_results.Append(record, shown_bits);
}

void CTarvokDlg::FillQualityCell(int row, std::uint32_t bits) {
  auto* cell = m_grid->SetCellType<CGridCellProgress>(row, m_columns.QualityColumn());
  cell->SetRange(0, kQualityScaleBits);
  cell->SetBarColour(QualityColour(QualityPercent(bits)));
  cell->SetPos(static_cast<std::int32_t>(std::min<std::uint32_t>(bits, kQualityScaleBits)));
}

void CTarvokDlg::FinishResults() {
  m_grid->AutoSizeRows();
  m_grid->ResetScrollBars();
  m_grid->EnsureVisible(m_grid->GetRowCount() - 1, 0);
  m_grid->ExpandLastColumn();
  UpdateListCommands();
}

void CTarvokDlg::DeleteAllResults() {
  if (m_grid->GetRowCount() > 0 || m_grid->GetColumnCount() > 0) m_grid->DeleteAllItems();
  m_grid->Refresh();
  m_results.Clear();
  UpdateListCommands();
  m_columns.Reset();
  m_userPasswords = false;
  m_grid->SetEditable(false);
}

// --- The user's passwords

void CTarvokDlg::StartUserPasswordCheck() {
  ExchangeData(true);
  // The grid starts afresh with the password and quality columns.
  const bool auto_delete = std::exchange(m_autoDelete, true);
  const CheckState show_hyphen = std::exchange(m_values.show_hyphen, CheckState::Unchecked);
  m_userPasswords = true;
  PrepareColumns();
  m_autoDelete = auto_delete;
  m_values.show_hyphen = show_hyphen;
  m_grid->SetEditable(true);
  const int row = AddEmptyEditRow();
  m_grid->SetSelectedRange(row, 0, row, 0);
  m_grid->SetFocusCell(row, 0);
  m_grid->setFocus();
  UpdateListCommands();
}

void CTarvokDlg::EndUserPasswordCheck() {
  if (!m_userPasswords) return;
  m_grid->EndEditing();
  m_userPasswords = false;
  m_grid->SetEditable(false);
  const int last = m_grid->GetRowCount() - 1;
  if (last >= ResultsList::kFirstRow && !m_results.RecordOfRow(last)) m_grid->DeleteRow(last);
}

int CTarvokDlg::AddEmptyEditRow() {
  const int last = m_grid->GetRowCount() - 1;
  if (m_grid->GetItemText(last, 0).empty()) return -1;
  const int row = last + 1;
  m_grid->SetRowCount(row + 1);
  for (int column = 1; column < m_grid->GetColumnCount(); ++column)
    m_grid->SetItemState(row, column, GridCellState::ReadOnly);
  return row;
}

// While a password is typed anew, its quality shows nothing.
void CTarvokDlg::OnEditBegun(int row, int) {
  if (!m_userPasswords) return;
  ExchangeData(true);
  const int quality_column = m_columns.QualityColumn();
  if (quality_column < 1) return;
  if (auto* cell = dynamic_cast<CGridCellProgress*>(m_grid->GetCell(row, quality_column)))
    cell->SetShowPercent(0);
  if (const auto index = m_results.RecordOfRow(row)) m_results.HideQuality(*index);
  m_grid->Refresh();
}

void CTarvokDlg::OnEditEnded(int row, int) {
  if (!m_userPasswords) return;
  ExchangeData(true);
  const std::string password(m_grid->GetItemText(row, 0));
  if (password.empty()) {
    DeleteEditedRow(row);
  } else {
    RateUserPassword(row, password);
  }
  m_grid->Refresh();
  AddEmptyEditRow();
  UpdateListCommands();
}

void CTarvokDlg::DeleteEditedRow(int row) {
  int focus = m_grid->GetFocusCell().row;
  if (const auto index = m_results.RecordOfRow(row)) m_results.Erase(*index);
  m_grid->DeleteRow(row);
  if (focus >= m_grid->GetRowCount()) focus = m_grid->GetRowCount() - 1;
  m_grid->SetSelectedRange(focus, 0, focus, 0);
  m_grid->SetFocusCell(focus, 0);
}

// A filter that cannot be opened leaves the password unscreened and unrated:
// its row shows no status and no quality, and its record says the check
// failed, so the row keeps a record of what it shows.
void CTarvokDlg::RateUserPassword(int row, const std::string& password) {
  PasswordRecord record{PasswordStatus::CheckFailed, password, {}, 0.0};
  std::optional<std::uint32_t> shown_bits;
  GenerationSettings settings = GenerationSettingsFrom(m_values);
  const FilterState filter = m_screening.RefreshFilter(settings);
  if (filter != FilterState::Failed) {
    record.Status = filter == FilterState::Ready
                        ? m_screening.ScreenPassword(password, settings.ParanoidCheck)
                        : PasswordStatus::NotChecked;
    if (m_columns.HasQuality()) {
      const std::uint32_t bits = PasswordQualityBits(password);
      FillQualityCell(row, bits);
      shown_bits = bits;
      record.Quality = QualityPercent(bits);
    }
  }
  ShowStatus(row, record.Status);
  if (const auto index = m_results.RecordOfRow(row)) {
    m_results.Replace(*index, record, shown_bits);
  } else {
    m_results.Append(record, shown_bits);
  }
}

void CTarvokDlg::ShowStatus(int row, PasswordStatus status) {
  if (status == PasswordStatus::CheckFailed) {
    m_grid->SetItemImage(row, 0, -1);
    m_grid->SetItemFgColour(row, 0, kDefaultColour);
    return;
  }
  const StatusLook look = LookOfStatus(status, m_prefs);
  m_grid->SetItemImage(row, 0, static_cast<int>(look.image));
  m_grid->SetItemFgColour(row, 0, look.colour);
}
