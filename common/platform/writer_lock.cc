#include "common/platform/writer_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "common/platform/path_parts.h"
#include "common/platform/system_error.h"

namespace {

// How often a lock held by another process is tried again until the notice
// is due; afterwards the wait blocks.
constexpr std::chrono::milliseconds kRetry{10};

enum class Attempt { Blocking, NonBlocking };

struct Candidate {
  FileDescriptor file;
  bool folder;  // nothing at the path: the folder is locked
};

int OpenForLocking(const char* path, int flags) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens what the lock goes on: the file at `path`, or its folder when there
// is none. A file that may be written but not read is opened for writing.
Candidate OpenCandidate(const std::string& path) {
  int fd = OpenForLocking(path.c_str(), O_RDONLY);
  if (fd < 0 && errno == EACCES) fd = OpenForLocking(path.c_str(), O_WRONLY);
  if (fd >= 0) return {FileDescriptor::Adopt(fd), false};
  if (errno != ENOENT) throw SystemError();
  fd = OpenForLocking(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) throw SystemError();
  return {FileDescriptor::Adopt(fd), true};
}

// True when `path` still names what `candidate` has open.
bool StillNamed(const std::string& path, const Candidate& candidate) {
  struct stat named;
  if (::stat(path.c_str(), &named) != 0) {
    if (errno != ENOENT) throw SystemError();
    return candidate.folder;
  }
  if (candidate.folder) return false;
  const FileState held = candidate.file.State();
  return static_cast<std::uint64_t>(named.st_dev) == held.device &&
         static_cast<std::uint64_t>(named.st_ino) == held.inode;
}

// Takes the lock on what `path` names, retrying as long as a rename put
// another file in place meanwhile. `wait` is asked each time the lock is
// found held how to try next, or returns nullopt to give up.
template <typename WaitChoice>
std::optional<FileDescriptor> LockNamed(const std::string& path, WaitChoice wait) {
  for (;;) {
    Candidate candidate = OpenCandidate(path);
    bool locked = candidate.file.LockExclusively(false);
    while (!locked) {
      const std::optional<Attempt> next = wait();
      if (!next) return std::nullopt;
      locked = candidate.file.LockExclusively(*next == Attempt::Blocking);
    }
    if (StillNamed(path, candidate)) return std::move(candidate.file);
  }
}

}  // namespace

std::optional<WriterLock> WriterLock::TryLock(const std::string& path) {
  std::optional<FileDescriptor> locked = LockNamed(path, [] { return std::optional<Attempt>(); });
  if (!locked) return std::nullopt;
  return WriterLock(std::move(*locked));
}

WriterLock WriterLock::Lock(const std::string& path, const std::function<void()>& waiting,
                            std::chrono::milliseconds notice_after) {
  const auto start = std::chrono::steady_clock::now();
  bool noticed = false;
  std::optional<FileDescriptor> locked = LockNamed(path, [&]() -> std::optional<Attempt> {
    if (noticed) return Attempt::Blocking;
    if (std::chrono::steady_clock::now() - start < notice_after) {
      std::this_thread::sleep_for(kRetry);
      return Attempt::NonBlocking;
    }
    noticed = true;
    waiting();
    return Attempt::Blocking;
  });
  return WriterLock(std::move(*locked));
}
