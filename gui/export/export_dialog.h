// The save dialog of the export: the file and the format (from the chosen
// filter), with what it remembers between exports of one run.
#pragma once

#include <string>

#include "gui/export/writers/export_formats.h"

class QWidget;

// Kept for the rest of the run and offered at the next export.
struct ExportDialogState {
  std::string file_name;  // the last chosen file; empty at first
  int filter_index = 1;   // the last chosen filter, counted from 1 in kExportFormats
};

// Shows the save dialog, owned by `owner`. True with the chosen file and
// format, which are also remembered in `state`; false when the user
// cancelled. The format is the one the name's extension names (.txt, .html,
// .htm), else the chosen filter's. A name without an extension gets the
// chosen filter's; when the
// resulting file exists the user is asked before it is chosen, and a "No"
// keeps the dialog open.
bool export_dialog(QWidget* owner, ExportDialogState& state, std::string& file_name,
                   ExportFormat& format);

// `name` with `extension` appended when its last component has no extension
// of its own (a leading dot, as in ".list", starts no extension).
std::string WithDefaultExtension(const std::string& name, const char* extension);
