// The main window of tarvok: every generation setting, the menu, the
// results grid, and the Generate command, which runs the password engine
// with the window as the run's front end and as the filter's.
//
// Object names: a control or menu command carries its number ("1008" the
// count field, "8" Exit, "32771" Export...), the window "101"; things
// without a number carry a descriptive name ("menuBar", "fileMenu",
// "helpWindow", "client" for the area the controls lie in, "fileDialog",
// "runProgress").
#pragma once

#include <QCursor>
#include <QMainWindow>
#include <QRect>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/filter_screening.h"
#include "engine/run_observer.h"
#include "gui/dialog_template.h"
#include "gui/dialog_values.h"
#include "gui/export_command.h"
#include "gui/prefs.h"
#include "gui/print_command.h"
#include "gui/result_columns.h"
#include "gui/results_list.h"
#include "gui/symbol_set_rules.h"

class CGridCtrl;
class FileTimeClock;
class QAction;
class QFileDialog;
class RunProgressDialog;

class CTarvokDlg : public QMainWindow, public RunObserver, public ScreeningObserver {
 public:
  // Takes the settings from `prefs`; gives them back when destroyed.
  explicit CTarvokDlg(Prefs& prefs);
  ~CTarvokDlg() override;

  // Keeps the window's rectangle for the settings and ends the main loop
  // with exit code 0; a run in progress stops after its current password.
  // The window itself goes when the entry function destroys it. Exit,
  // File > Exit, Alt+X and the close button come here.
  void CloseDialog();

  // The popup text of the control `window` belongs to, with its top centre
  // at `position`; nothing for a control without a topic.
  void ShowContextHelp(QWidget* window, QPoint position);

  // The menu command with that number; null for an unknown number.
  QAction* CommandAction(int command) const;

  // The records the grid shows, which Export and Print read.
  const ResultsList& Results() const { return m_results; }

  // The time of day that runs read for the busy rule and the pace of their
  // progress: the system's, unless a test sets its own (kept, not owned).
  void SetRunClock(FileTimeClock& clock) { m_runClock = &clock; }

  // --- The front end of a generation run.
  // A warning box, then the focus on `field`, an edit's text all selected.
  void ShowMessage(std::string_view text, std::string_view caption, DialogField field) override;
  void BeginResults() override;
  // The wait cursor over the window and, over it, the modal progress window.
  void ShowBusy() override;
  void AddRecord(const PasswordRecord& record, std::uint32_t bits) override;
  // Shows the progress and lets the progress window take its events.
  void Progress(std::uint32_t made, std::uint32_t count) override;
  bool CancelRequested() override;
  // Closes the progress window; Export and Print follow the list.
  void EndResults() override;
  void EndBusy() noexcept override;

  // --- The front end of the filter screening.
  // Unchecks "Enable Bloom-filter" and greys the filter controls.
  void FilterSwitchedOff() override;
  void ShowSystemError(const CWin32Error& error, std::string_view caption) override;
  void ShowFilterWarning(std::string_view text, std::string_view caption) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class Controls;
  struct PlacedControl {
    QWidget* widget;
    QRect initial;  // in the template's size
    LayoutRule rule;
  };

  void BuildControls(QWidget* client);
  QWidget* MakeControl(const DialogControl& control, QWidget* client);
  void BuildMenu();
  void OnCommand(int command);
  void PrefsToDialog();
  // Gives the controls' values to the settings; false when the exchange
  // stopped at a control it could not read.
  bool DialogToPrefs();
  bool ExchangeData(bool save);
  void SetSymbolSetStyles(bool pronounceable);
  void UpdateAlgorithmControls();
  void UpdateFilterControls();
  void OnSymbolSetClicked(SymbolSet set);
  SymbolSetStates SymbolSetBoxStates() const;
  void ShowSymbolSetStates(const SymbolSetStates& states);
  bool PronounceableChecked() const;
  void Browse();
  void Generate();

  // --- The results grid (tarvok_dlg_results.cc)
  // Fonts, margins, selection, editing and images of the grid, once.
  void SetUpGrid();
  // The columns a run (or the user's-passwords mode) needs; with
  // auto-delete or in the user's-passwords mode, the grid starts afresh.
  void PrepareColumns();
  // A row for `record` below the others, with the image and colours of its
  // status and, when quality is on, its quality cell showing `bits`.
  void AddResultRow(const PasswordRecord& record, std::uint32_t bits);
  // One height for the rows, the last row in view, the last column widened
  // to the grid's edge, Export and Print enabled when there are records.
  void FinishResults();
  // Empties the grid, its heading row included, and the list.
  void DeleteAllResults();
  // The grid becomes an editor of passwords the user types, each screened
  // and rated when its edit ends.
  void StartUserPasswordCheck();
  // Leaves the user's-passwords mode: an open edit ends, the empty row for
  // the next entry goes, the grid is no longer editable.
  void EndUserPasswordCheck();
  // An editable row below the last one unless the last row's password is
  // empty; its index, or -1.
  int AddEmptyEditRow();
  void OnEditBegun(int row, int column);
  void OnEditEnded(int row, int column);
  // The edited row of the user's-passwords mode was left empty: it goes,
  // with its record.
  void DeleteEditedRow(int row);
  // Screens and rates the password typed into `row` and gives the row its
  // record.
  void RateUserPassword(int row, const std::string& password);
  // The image and text colour of `status` in column 0 of `row`; none for a
  // screening that failed.
  void ShowStatus(int row, PasswordStatus status);
  // The quality cell of `row` showing `bits` on the 128-bit scale.
  void FillQualityCell(int row, std::uint32_t bits);
  // The width the columns share when their widths are computed afresh.
  int ColumnSpace() const;
  bool PronounceableHyphenated() const;
  bool QualityWanted() const;

  // Export writes the list to a file; Print prints the grid.
  void OnExport();
  void OnPrint();
  void UpdateListCommands();
  void Relayout(QSize client_size);
  void PlaceWindow();
  void RecordWindowRect();
  QWidget* Control(int id) const { return m_controls.at(id); }

  Prefs& m_prefs;
  DialogValues m_values;
  bool m_autoDelete = false;
  ResultColumns m_columns;
  ResultsList m_results{m_columns};
  bool m_userPasswords = false;  // the grid is the editor of the user's passwords
  FilterScreening m_screening{*this};
  FileTimeClock* m_runClock;
  QSize m_templateSize;  // the client area at the template's size
  QSize m_initialSize;   // the window at the template's size
  QRect m_windowRect;    // the outer rectangle, recorded on every move and resize
  QRect m_placement;     // the rectangle kept for the settings when the window closes
  // The outer rectangle to open in, until the window manager's frame is
  // known and the size can be set so that the frame fits it.
  std::optional<QRect> m_outerTarget;
  std::map<int, QAction*> m_commands;
  std::map<int, QWidget*> m_controls;
  std::vector<PlacedControl> m_placed;
  CGridCtrl* m_grid = nullptr;
  QFileDialog* m_fileDialog = nullptr;  // made at the first Browse, kept for the run
  QString m_browsedFile;                // the last file chosen there
  ExportCommand m_exportCommand;
  PrintCommand m_printCommand;

  // A run in progress.
  bool m_running = false;
  bool m_closeRequested = false;
  std::uint32_t m_runCount = 0;
  std::uint32_t m_progressReports = 0;  // since the progress window opened
  std::unique_ptr<RunProgressDialog> m_progress;
  std::optional<QCursor> m_cursorBeforeBusy;  // nullopt: the window had none of its own
  bool m_busy = false;
};
