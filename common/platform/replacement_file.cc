#include "common/platform/replacement_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

#include "common/platform/os_random.h"
#include "common/platform/win32_error.h"

namespace {

// Tries at names already taken before giving up.
constexpr int kNameAttempts = 100;

// The file a path names once its symbolic links are followed; the path
// itself when nothing exists there yet.
std::string FollowLinks(const std::string& path) {
  const std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr),
                                                          &::free);
  if (resolved) return resolved.get();
  if (errno == ENOENT) return path;
  throw CWin32Error();
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Six letters and digits that nobody can guess ahead.
std::string RandomTag() {
  static constexpr char kSymbols[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  SystemEntropySource().Fill(bytes, sizeof bytes);
  std::string tag;
  for (const unsigned char byte : bytes) tag += kSymbols[byte % (sizeof kSymbols - 1)];
  return tag;
}

void RefuseWhatCannotBeReplaced(const std::string& target) {
  struct stat status;
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return;
    throw CWin32Error();
  }
  if (S_ISDIR(status.st_mode)) throw CWin32Error(EISDIR);
  if (!S_ISREG(status.st_mode)) throw std::runtime_error(target + " is not a regular file");
  if (::access(target.c_str(), W_OK) != 0) throw CWin32Error();
}

void SyncFolder(const std::string& folder) {
  FileDescriptor::OpenExisting(folder.c_str(), FileDescriptor::Access::ReadOnly).Sync();
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& path, std::optional<std::uint32_t> permissions)
    : m_target(FollowLinks(path)), m_keepPermissions(permissions.has_value()) {
  RefuseWhatCannotBeReplaced(m_target);
  const std::size_t slash = m_target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : m_target.substr(0, slash + 1);
  const std::string name = m_target.substr(slash == std::string::npos ? 0 : slash + 1);
  for (int attempt = 1;; ++attempt) {
    std::string temporary = folder + "." + name + "." + RandomTag() + ".tmp";
    try {
      m_file = FileDescriptor::CreateNew(temporary.c_str(), permissions.value_or(0666));
      m_temporary = std::move(temporary);
      // The umask may have taken bits away; given permissions are exact.
      if (permissions) m_file.SetPermissions(*permissions);
      return;
    } catch (const CWin32Error& error) {
      if (error.error_code() != EEXIST || attempt == kNameAttempts) throw;
    }
  }
}

ReplacementFile::~ReplacementFile() {
  if (m_temporary.empty()) return;
  m_file = FileDescriptor();
  ::unlink(m_temporary.c_str());
}

void ReplacementFile::Commit() {
  if (!m_keepPermissions) {
    struct stat old;
    if (::stat(m_target.c_str(), &old) == 0) {
      m_file.SetPermissions(old.st_mode & 07777);
    } else if (errno != ENOENT) {
      throw CWin32Error();
    }
  }
  m_file.Sync();
  m_file.Close();
  if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) throw CWin32Error();
  m_temporary.clear();
  SyncFolder(FolderOf(m_target));
}
