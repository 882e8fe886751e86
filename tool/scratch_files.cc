#include "tool/scratch_files.h"

#include <exception>
#include <stdexcept>

#include "common/platform/free_space.h"
#include "common/platform/win32_error.h"

ScratchFiles::ScratchFiles(std::vector<std::string> folders) : m_folders(std::move(folders)) {}

FileDescriptor ScratchFiles::Create(std::uint64_t expected_bytes) {
  const std::lock_guard lock(m_mutex);
  if (m_chosen) return FileDescriptor::CreateUnnamed(*m_chosen);
  std::exception_ptr failure;
  std::string lacking;
  for (const std::string& folder : m_folders) {
    const std::optional<std::uint64_t> free = FreeBytesIn(folder);
    if (free && *free < expected_bytes) {
      lacking += (lacking.empty() ? "" : " or ") + folder;
      continue;
    }
    try {
      FileDescriptor file = FileDescriptor::CreateUnnamed(folder);
      m_chosen = folder;
      return file;
    } catch (const CWin32Error&) {  // a folder that takes no files: try the next
      failure = std::current_exception();
    }
  }
  if (failure == nullptr || !lacking.empty()) {
    throw std::runtime_error("Not enough free disk space for temporary files: about " +
                             std::to_string(expected_bytes / 1'000'000 + 1) + " MB needed in " +
                             lacking);
  }
  std::rethrow_exception(failure);
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
