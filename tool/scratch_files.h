// Unnamed scratch files for what does not fit the working memory, in the
// first of a list of folders that can take them. The system removes each one
// when it is closed, however the program ends.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/file_descriptor.h"

class ScratchFiles {
 public:
  // `folders` in the order of preference.
  explicit ScratchFiles(std::vector<std::string> folders);

  // A new, empty scratch file. The first call chooses the folder: the first
  // one where a file can be made and whose free space, where the system
  // tells it, is at least `expected_bytes`, the room that all the scratch
  // files together are expected to take. Throws std::runtime_error when
  // only the space is lacking, else the last folder's CWin32Error. Safe to
  // call from several threads.
  FileDescriptor Create(std::uint64_t expected_bytes);

 private:
  std::vector<std::string> m_folders;
  std::optional<std::string> m_chosen;
  std::mutex m_mutex;
};

// The folder of the file at `path`: "." for a bare name.
std::string folder_of(const std::string& path);
