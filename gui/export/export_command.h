// The window's Export command: the save dialog, then the file in the chosen
// format, or the system's error when it cannot be written.
#pragma once

#include <string>
#include <vector>

#include "engine/password_record.h"
#include "gui/export/export_dialog.h"

class QWidget;

// Writes the export of `records` in `format` to `file_name`, readable by its
// owner alone, under the wait cursor. The file appears whole or not at all:
// when it cannot be written, "Export failure" shows the system's error,
// owned by `owner`, and a file that was there before keeps its contents.
void export_passwords(const std::string& file_name, const std::vector<PasswordRecord>& records,
                      ExportFormat format, QWidget* owner);

// Owned by the main window for its whole run, so that each export offers the
// file and filter chosen last.
class ExportCommand {
 public:
  // Asks for the file, owned by `owner`, and exports `records` to it;
  // nothing when the user cancels.
  void Run(QWidget* owner, const std::vector<PasswordRecord>& records);

 private:
  ExportDialogState m_dialogState;
};
