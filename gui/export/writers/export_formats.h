// The two export formats and the save dialog's filter of each.
#pragma once

#include <string>

#include "gui/rules/string_table.h"

enum class ExportFormat { Text = 1, Html = 2 };

struct ExportFormatEntry {
  ExportFormat format;
  int title;  // string-table id of the filter's title
  const char* pattern;
  const char* extension;  // added to a chosen name that has none
};

// In the order of the dialog's filters.
inline constexpr ExportFormatEntry kExportFormats[] = {
    {ExportFormat::Text, STR_EXPORT_TEXT, "*.txt", ".txt"},
    {ExportFormat::Html, STR_EXPORT_HTML, "*.html", ".html"},
};

// The format that the extension of `name` names (".txt", ".html" or ".htm",
// in any case); `chosen`, the filter's, for a name with another extension or
// none.
ExportFormat FormatOfName(const std::string& name, ExportFormat chosen);
