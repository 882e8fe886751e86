/*
 * Chooses the export format by a file name's extension, compared in lower case.
 */
#include "gui/export/writers/export_formats.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

ExportFormat FormatOfName(const std::string& name, ExportFormat chosen) {
  std::string extension = std::filesystem::path(name).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The table lists only ".html", so the short form needs its own test: "LIST.HTM" gives Html.
  if (extension == ".htm") return ExportFormat::Html;
  for (const ExportFormatEntry& entry : kExportFormats) {
    if (extension == entry.extension) return entry.format;
  }
  return chosen;
}
