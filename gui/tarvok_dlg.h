// The main window of tarvok. For now the frame that the settings controls
// and the results grid go into: title, icon, menu, Exit, placement and
// context help.
//
// Object names: a control or menu command carries its number ("8" Exit,
// "32771" Export...), the window "101"; things without a number carry a
// descriptive name ("menuBar", "fileMenu", "helpWindow", "client" for the
// area the controls go in).
#pragma once

#include <QMainWindow>
#include <QRect>

#include <map>
#include <optional>

#include "gui/prefs.h"

class QAction;
class QPushButton;

class CTarvokDlg : public QMainWindow {
 public:
  // Takes the settings from `prefs`; gives them back when destroyed.
  explicit CTarvokDlg(Prefs& prefs);
  ~CTarvokDlg() override;

  // Keeps the window's rectangle for the settings and ends the main loop
  // with exit code 0. The window itself goes when the entry function
  // destroys it. Exit, File > Exit, Alt+X and the close button come here.
  void CloseDialog();

  // The popup text of the control `window` belongs to, with its top centre
  // at `position`; nothing for a control without a topic.
  void ShowContextHelp(QWidget* window, QPoint position);

  // The menu command with that number; null for an unknown number.
  QAction* CommandAction(int command) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void BuildMenu();
  void OnCommand(int command);
  void PrefsToDialog();
  void DialogToPrefs();
  void PlaceWindow();
  void RecordWindowRect();

  Prefs& m_prefs;
  bool m_autoDelete = false;
  QSize m_initialSize;
  QRect m_windowRect;  // the outer rectangle, recorded on every move and resize
  QRect m_placement;   // the rectangle kept for the settings when the window closes
  // The outer rectangle to open in, until the window manager's frame is
  // known and the size can be set so that the frame fits it.
  std::optional<QRect> m_outerTarget;
  std::map<int, QAction*> m_commands;
  QPushButton* m_exit;
  QRect m_exitRect;  // in the window's initial size
};
