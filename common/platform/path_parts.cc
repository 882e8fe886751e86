/*
 * Cuts at the last slash: "/etc/passwd" gives "/etc".
 */
#include "common/platform/path_parts.h"

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
