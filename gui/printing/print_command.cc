#include "gui/printing/print_command.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include <cerrno>

#include "common/platform/win32_error.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/grid/grid_ctrl.h"

PrintCommand::PrintCommand() : m_printer(QPrinter::HighResolution) {}

PrintCommand::~PrintCommand() { delete m_dialog; }

void PrintCommand::Run(QWidget* owner, CGridCtrl& grid) {
  if (m_dialog == nullptr) {
    m_dialog = new QPrintDialog(&m_printer, owner != nullptr ? owner : ActiveWindow());
    m_dialog->setObjectName("printDialog");
    // The whole grid prints: no page range, current page or selection.
    for (const auto option :
         {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintCurrentPage,
          QAbstractPrintDialog::PrintSelection}) {
      m_dialog->setOption(option, false);
    }
  }
  if (m_dialog->parentWidget() == nullptr) {
    if (QWidget* active = ActiveWindow()) m_dialog->setParent(active, m_dialog->windowFlags());
  }
  // Printing into a PDF file is offered only where no printer is installed,
  // where it is the only way to print at all.
  m_dialog->setOption(QAbstractPrintDialog::PrintToFile,
                      QPrinterInfo::availablePrinterNames().isEmpty());
  if (m_dialog->exec() != QDialog::Accepted) return;

  errno = 0;
  if (grid.Print(m_printer)) return;
  // A failure the system gave no reason for is still a failure: it shows as
  // an input/output error rather than as the text of "no error".
  const int reason = errno != 0 ? errno : EIO;
  show_win32_error_box(CWin32Error(reason), "Printing failure", ActiveWindow());
}
