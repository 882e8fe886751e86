#include "gui/printing/print_command.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>

#include <algorithm>
#include <cerrno>

#include "common/platform/system_error.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/grid/grid_ctrl.h"

namespace {

// No printed text comes closer to the paper's edge than this, in millimetres:
// printers cannot reach the edge, and a header there is cut or hard to read.
constexpr double kMinMarginMillimetres = 10.0;

void KeepMinimumMargins(QPrinter& printer) {
  const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
  const auto at_least = [](double margin) { return std::max(margin, kMinMarginMillimetres); };
  printer.setPageMargins(QMarginsF(at_least(chosen.left()), at_least(chosen.top()),
                                   at_least(chosen.right()), at_least(chosen.bottom())),
                         QPageLayout::Millimeter);
}

// A printout into a file holds the passwords as plainly as an export, so it
// gets the same protection: readable and writable by its owner alone from
// the moment it exists. (The PDF writer keeps the mode of the file it
// truncates.)
void PrepareOwnerOnlyFile(const QPrinter& printer) {
  const QString name = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || name.isEmpty()) return;
  constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  QFile file(name);
  if (file.exists()) {
    file.setPermissions(kOwnerOnly);
  } else if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
    file.close();
  }
  // A failure here is the printout's failure too, which reports it.
}

}  // namespace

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

  KeepMinimumMargins(m_printer);
  PrepareOwnerOnlyFile(m_printer);
  errno = 0;
  if (grid.Print(m_printer)) return;
  // A failure the system gave no reason for is still a failure: it shows as
  // an input/output error rather than as the text of "no error".
  const int reason = errno != 0 ? errno : EIO;
  const bool into_file = !m_printer.outputFileName().isEmpty();
  const std::string target =
      (into_file ? QFile::encodeName(m_printer.outputFileName()) : m_printer.printerName().toUtf8())
          .toStdString();
  ShowFileErrorBox(into_file ? "print into the file" : "print on the printer", target,
                   SystemError(reason), "Printing failure", ActiveWindow());
}
