/*
 * Writes a sibling of the target and renames it into place, which is atomic within one file
 * system. NewFile owns the descriptor and the temporary name from creation on; Write must come
 * before Commit, and an exception in either leaves the cleanup to the destructor.
 */
#include "common/platform/owner_only_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/platform/win32_error.h"

namespace {

constexpr mode_t kOwnerReadWrite = 0600;

// The new file beside the target: closed, and removed unless it was renamed.
class NewFile {
 public:
  explicit NewFile(const std::string& target) {
    for (unsigned attempt = 0;; ++attempt) {
      m_path = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
      // O_EXCL fails on a name already taken, even by a symbolic link, and the next number is
      // tried.
      m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerReadWrite);
      if (m_fd >= 0) return;
      if (errno != EEXIST) throw CWin32Error();
    }
  }
  ~NewFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_renamed) ::unlink(m_path.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  void Write(std::string_view contents) {
    while (!contents.empty()) {
      const ssize_t written = ::write(m_fd, contents.data(), contents.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        throw CWin32Error();
      }
      contents.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // Flushes, closes and renames the file to `target`.
  void Commit(const std::string& target) {
    if (::fsync(m_fd) != 0) throw CWin32Error();
    // Forgotten before close, so that after a failing close the destructor does not close the same
    // number again.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) throw CWin32Error();
    if (::rename(m_path.c_str(), target.c_str()) != 0) throw CWin32Error();
    m_renamed = true;
  }

 private:
  std::string m_path;
  int m_fd = -1;
  bool m_renamed = false;
};

}  // namespace

void WriteOwnerOnlyFile(const std::string& path, std::string_view contents) {
  NewFile file(path);
  file.Write(contents);
  file.Commit(path);
}
