// The window's Print command: the print dialog, then the printout of the
// results grid, or the system's error when it fails.
#pragma once

#include <QPointer>
#include <QPrinter>

class CGridCtrl;
class QPrintDialog;
class QWidget;

// Owned by the main window for its whole run. The print dialog and its
// printer are made at the first print and kept, so that each print starts
// with the printer and settings chosen the last time.
class PrintCommand {
 public:
  PrintCommand();
  ~PrintCommand();
  PrintCommand(const PrintCommand&) = delete;
  PrintCommand& operator=(const PrintCommand&) = delete;

  // Asks for the printer and prints `grid` on it; nothing when the user
  // cancels. The dialog is owned by `owner` (at the first print; the active
  // window when null). A printout that fails shows "Printing failure" with
  // the system's error, owned by the active window.
  void Run(QWidget* owner, CGridCtrl& grid);

 private:
  QPrinter m_printer;
  // A child of its owner, which may delete it first; otherwise deleted here.
  QPointer<QPrintDialog> m_dialog;
};
