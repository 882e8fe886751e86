// The main window of tarvok. It makes the window's parts and wires them:
// the settings controls, the results pane over the results grid, the run
// front end that runs the engine on a worker thread, the Export and Print
// commands and the help; and it keeps the menu, the window's placement and
// its way out.
//
// Object names: the window, each control and each menu command carry their
// numbers (control_ids.h); things without a number carry a descriptive name
// ("menuBar", "fileMenu", "helpWindow", "client" for the area the controls
// lie in, "fileDialog", "runProgress").
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QRect>

#include <map>
#include <memory>
#include <optional>

#include "gui/export/export_command.h"
#include "gui/printing/print_command.h"
#include "gui/rules/prefs.h"
#include "gui/rules/results_list.h"

class CGridCtrl;
class DialogFocusReturn;
class DialogLayout;
class FileTimeClock;
class PresetBar;
class QAction;
class QPushButton;
class RandomSource;
class ResultsPane;
class RunFrontEnd;
class SettingsControls;
class WindowKeys;

class CTarvokDlg : public QMainWindow {
  Q_DECLARE_TR_FUNCTIONS(CTarvokDlg)

 public:
  // Takes the settings from `prefs`; gives them back when destroyed.
  explicit CTarvokDlg(Prefs& prefs);
  ~CTarvokDlg() override;

  // Keeps the window's rectangle for the settings and ends the main loop
  // with exit code 0 once no run is on: a run on is cancelled, keeps the
  // rows made so far, and the loop ends when its worker has stopped. The
  // window itself goes when the entry function destroys it. Exit, File >
  // Exit, Alt+X and the close button come here.
  void CloseDialog();

  // The popup text of the control `window` belongs to, with its top centre
  // at `position`; nothing for a control without a topic.
  void ShowContextHelp(QWidget* window, QPoint position);

  // The menu command with that number; null for an unknown number.
  QAction* CommandAction(int command) const;

  // The records the grid shows, which Export and Print read.
  const ResultsList& Results() const;
  ResultsPane& Pane() const { return *m_results; }
  // Whether a generation run is on.
  bool Running() const;

  // The time of day that runs read for the busy rule and the pace of their
  // progress, and their random source: the system's and the process's,
  // unless a test sets its own (kept, not owned). Only between runs.
  void SetRunSources(FileTimeClock& clock, RandomSource& random);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class PasswordScreen;

  void BuildMenu();
  void BuildPresetBar();
  void PrefsToDialog();
  // Gives the controls' values to the settings; false when the exchange
  // stopped at a control it could not read.
  bool DialogToPrefs();

  // --- Commands
  void Generate();
  void OnRunFinished();
  void OnExport();
  void OnPrint();
  void OnCheckUserPasswords();
  // Delete takes the selected rows, Delete all the whole list; Undo delete
  // brings back what the last of them took.
  void OnDelete();
  void OnDeleteAll();
  void OnUndoDelete();
  // True when the list holds no typed password or the user agrees to
  // discard them.
  bool ConfirmDiscardTyped();
  void OnCopy();
  void OnSelectAll();
  void OnAutoDelete();
  void OnClipboardClear();
  void OnAbout();
  void OnMoreHelp();
  // Generate, the user's-passwords mode and Delete wait while a run is on;
  // Export and Print follow the list, and wait too.
  void UpdateCommands();

  void PlaceWindow();
  void RecordWindowRect();

  Prefs& m_prefs;
  QSize m_initialSize;  // the window at the template's size, cut to the screen
  QRect m_windowRect;   // the outer rectangle, recorded on every move and resize
  QRect m_placement;    // the rectangle kept for the settings when the window closes
  // The outer rectangle to open in, until the window manager's frame is
  // known and the size can be set so that the frame fits it.
  std::optional<QRect> m_outerTarget;
  std::map<int, QAction*> m_commands;
  std::unique_ptr<DialogLayout> m_layout;
  std::unique_ptr<SettingsControls> m_settings;
  PresetBar* m_presetBar = nullptr;
  QPushButton* m_generate = nullptr;
  CGridCtrl* m_grid = nullptr;
  QWidget* m_client = nullptr;  // the area of the controls, in a scroll area
  std::unique_ptr<PasswordScreen> m_screen;
  std::unique_ptr<ResultsPane> m_results;
  std::unique_ptr<RunFrontEnd> m_run;  // after the pane it hands the records to
  ExportCommand m_exportCommand;
  PrintCommand m_printCommand;
  std::unique_ptr<WindowKeys> m_keys;
  std::unique_ptr<DialogFocusReturn> m_dialogFocusReturn;
  bool m_closeRequested = false;
};
