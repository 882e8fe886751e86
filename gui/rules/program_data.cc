/*
 * Looks for a shipped data folder by its marker file, first beside the program and then in the
 * installed layout.
 */
#include "gui/rules/program_data.h"

#include <filesystem>

std::optional<std::string> FindProgramDataFolder(const std::string& program_file,
                                                 const std::string& name,
                                                 const std::string& marker) {
  namespace fs = std::filesystem;
  const fs::path program_folder = fs::path(program_file).parent_path();
  for (const fs::path& folder :
       {program_folder / name, program_folder / ".." / "share" / "tarvok" / name}) {
    std::error_code error;
    // The error_code overload makes an unreadable candidate count as absent instead of throwing.
    if (fs::is_regular_file(folder / marker, error)) return folder.lexically_normal().string();
  }
  return std::nullopt;
}
