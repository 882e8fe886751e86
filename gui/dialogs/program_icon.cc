/*
 * Collects the PNG files, named as render_icon writes them, into one icon by size.
 */
#include "gui/dialogs/program_icon.h"

#include <QString>

QIcon ProgramIcon() {
  static constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
  QIcon icon;
  for (const int size : kSizes)
    icon.addFile(QString(":/icons/tarvok-%1.png").arg(size), QSize(size, size));
  return icon;
}
