#include "gui/printing/my_grid_ctrl.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include "common/support/module_version.h"
#include "gui/grid/print_banner.h"
#include "gui/rules/program_version.h"

// A bold copy of a QFont always exists (a face without a bold style is
// emboldened when drawn), so the header has no failure of its own to report.
void CMyGridCtrl::PrintHeader(QPainter& painter, const QRect& header_area,
                              const QFont& print_font) {
  const char* notice = "";
  ProgramVersion().QueryValue("LegalCopyright", &notice);
  // The day of the printout, in the window's language.
  const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  PrintPageBanner(painter, header_area, print_font, QString::fromStdString(ProgramVersionText()),
                  date, QString::fromUtf8(notice));
}
