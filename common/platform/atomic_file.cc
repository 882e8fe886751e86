#include "common/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/platform/win32_error.h"

namespace {

// Closes the descriptor and, unless released, removes the file it was made for.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
  ~TemporaryFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return m_fd; }
  const std::string& path() const { return m_path; }
  void Close() {
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) throw CWin32Error();
  }
  void Keep() { m_path.clear(); }

 private:
  int m_fd;
  std::string m_path;
};

void CreateFolders(const std::string& folder) {
  if (folder.empty()) return;
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  if (errno != ENOENT) throw CWin32Error();
  const std::size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos || slash == 0) throw CWin32Error(ENOENT);
  CreateFolders(folder.substr(0, slash));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw CWin32Error();
}

TemporaryFile CreateTemporaryBeside(const std::string& path) {
  for (unsigned attempt = 0;; ++attempt) {
    std::string name = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return TemporaryFile(fd, std::move(name));
    if (errno != EEXIST) throw CWin32Error();
  }
}

void WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw CWin32Error();
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

std::optional<std::string> ReadFileIfExists(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw CWin32Error();
  }
  std::string contents;
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const CWin32Error error;
      ::close(fd);
      throw error;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return contents;
}

void ReplaceFileAtomically(const std::string& path, std::string_view contents) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) CreateFolders(path.substr(0, slash));
  TemporaryFile file = CreateTemporaryBeside(path);
  WriteAll(file.fd(), contents);
  if (::fsync(file.fd()) != 0) throw CWin32Error();
  file.Close();
  if (::rename(file.path().c_str(), path.c_str()) != 0) throw CWin32Error();
  file.Keep();
}
