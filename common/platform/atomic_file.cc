#include "common/platform/atomic_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "common/platform/file_descriptor.h"
#include "common/platform/replacement_file.h"
#include "common/platform/system_error.h"

namespace {

void CreateFolders(const std::string& folder) {
  if (folder.empty()) return;
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  if (errno != ENOENT) throw SystemError();
  const std::size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos || slash == 0) throw SystemError(ENOENT);
  CreateFolders(folder.substr(0, slash));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw SystemError();
}

// The file at `path` open for reading; nullopt when it does not exist.
std::optional<FileDescriptor> OpenForReadingIfExists(const std::string& path) {
  try {
    return FileDescriptor::OpenExisting(path.c_str(), FileDescriptor::Access::ReadOnly);
  } catch (const SystemError& error) {
    if (error.error_code() == ENOENT) return std::nullopt;
    throw;
  }
}

void WriteReplacement(const std::string& path, std::string_view contents,
                      std::optional<std::uint32_t> permissions) {
  ReplacementFile file(path, permissions);
  file.File().WriteAt(contents.data(), contents.size(), 0);
  file.Commit();
}

}  // namespace

std::optional<std::string> ReadFileIfExists(const std::string& path) {
  const std::optional<FileDescriptor> file = OpenForReadingIfExists(path);
  if (!file) return std::nullopt;
  std::string contents;
  char buffer[16384];
  while (const std::size_t count = file->Read(buffer, sizeof buffer))
    contents.append(buffer, count);
  return contents;
}

std::optional<BoundedRead> ReadRegularFileIfExists(const std::string& path, std::size_t limit) {
  const std::optional<FileDescriptor> file = OpenForReadingIfExists(path);
  if (!file) return std::nullopt;
  const FileKind kind = file->Kind();
  if (kind == FileKind::Directory) throw SystemError(EISDIR);
  if (kind != FileKind::Regular) throw NotRegularFileError(path);
  BoundedRead read;
  read.contents.reserve(std::min<std::uint64_t>(file->Length(), limit + 1));
  char buffer[16384];
  while (read.contents.size() <= limit) {
    const std::size_t count = file->Read(buffer, sizeof buffer);
    if (count == 0) break;
    read.contents.append(buffer, count);
  }
  if (read.contents.size() > limit) {
    read.contents.resize(limit);
    read.cut = true;
  }
  return read;
}

void ReplaceFileAtomically(const std::string& path, std::string_view contents,
                           std::optional<std::uint32_t> permissions) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) CreateFolders(path.substr(0, slash));
  WriteReplacement(path, contents, permissions);
}

void WriteOwnerOnlyFile(const std::string& path, std::string_view contents) {
  WriteReplacement(path, contents, 0600);
}
