/*
 * Runs an export from the save dialog to the written file. The dialog fills in name and format,
 * the records are turned into one string in memory, and that string is written in a single call.
 * Failures of the write are only noted while the wait cursor is shown and reported afterwards.
 */
#include "gui/export/export_command.h"

#include <QApplication>
#include <QCursor>

#include <optional>
#include <sstream>

#include "common/platform/atomic_file.h"
#include "common/platform/not_regular_file_error.h"
#include "common/platform/system_error.h"
#include "common/support/internal_error.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/export/writers/export_html.h"
#include "gui/export/writers/export_text.h"

namespace {

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each set needs
// exactly one restore; hence no copies.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

std::string ExportContents(const std::vector<PasswordRecord>& records, ExportFormat format) {
  std::ostringstream out;
  switch (format) {
    case ExportFormat::Text:
      export_text(out, records);
      break;
    case ExportFormat::Html:
      export_html(out, records);
      break;
  }
  return std::move(out).str();
}

}  // namespace

void export_passwords(const std::string& file_name, const std::vector<PasswordRecord>& records,
                      ExportFormat format, QWidget* owner) {
  // The dialog's accepted name is never expected to be empty here; an empty one counts as a
  // program error, not a user's mistake.
  if (file_name.empty()) raise_internal_error(__FILE__, __LINE__);
  std::optional<SystemError> failure;
  bool not_regular = false;
  {
    // This scope ends before a box opens, so the user does not face a modal box under the wait
    // cursor. Other exceptions leave the function, and the destructor still restores the cursor.
    const WaitCursor wait;
    const std::string contents = ExportContents(records, format);
    try {
      WriteOwnerOnlyFile(file_name, contents);
    } catch (const SystemError& error) {
      failure = error;
    } catch (const NotRegularFileError&) {
      // A FIFO or a device would take the passwords somewhere unknown, or
      // block; the list stays, to be exported into a file.
      not_regular = true;
    }
  }
  constexpr char kCaption[] = "Export failure";
  if (failure) ShowFileErrorBox("write the file", file_name, *failure, kCaption, owner);
  if (not_regular) {
    show_error_box("Cannot write " + file_name + ": only a regular file can hold an export",
                   kCaption, owner);
  }
}

void ExportCommand::Run(QWidget* owner, const std::vector<PasswordRecord>& records) {
  std::string file_name;
  // Set by the dialog only when it returns true, so it must not be read after a cancel.
  ExportFormat format;
  if (!export_dialog(owner, m_dialogState, file_name, format)) return;
  export_passwords(file_name, records, format, owner);
}
