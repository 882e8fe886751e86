#include "common/platform/file_descriptor.h"

#include "common/platform/system_error.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <stdexcept>
#include <utility>

namespace {

int OpenOrThrow(const char* path, int flags, mode_t permissions = 0666) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, permissions);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw SystemError();
  return fd;
}

// Device and inode identify the file; size and modification time show a change. The time is one
// count of nanoseconds: 5 s and 250 ns become 5000000250.
FileState StateOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size),
          std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace

// Any failure of stat gives nullopt, not just a missing file.
std::optional<FileState> StateOfPath(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return StateOf(status);
}

FileDescriptor FileDescriptor::OpenExisting(const char* path, Access access) {
  // Opened without blocking, so that a FIFO without a writer does not keep
  // open waiting; reads block again as usual.
  FileDescriptor file(
      OpenOrThrow(path, (access == Access::ReadOnly ? O_RDONLY : O_RDWR) | O_NONBLOCK));
  const int flags = ::fcntl(file.m_fd, F_GETFL);
  if (flags < 0 || ::fcntl(file.m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0) throw SystemError();
  return file;
}

FileDescriptor FileDescriptor::CreateTruncated(const char* path) {
  return FileDescriptor(OpenOrThrow(path, O_RDWR | O_CREAT | O_TRUNC));
}

// O_EXCL makes an existing name fail with EEXIST, even when it is a symbolic link, so nothing
// already there is opened or emptied.
FileDescriptor FileDescriptor::CreateNew(const char* path, std::uint32_t permissions) {
  return FileDescriptor(OpenOrThrow(path, O_RDWR | O_CREAT | O_EXCL, permissions));
}

FileDescriptor FileDescriptor::StandardInput() {
  const int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) throw SystemError();
  return FileDescriptor(fd);
}

FileDescriptor FileDescriptor::CreateUnnamed(const std::string& folder) {
  int fd;
  do {
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return FileDescriptor(fd);
  // File systems without unnamed files: a named one, removed at once.
  if (errno != EOPNOTSUPP && errno != EISDIR) throw SystemError();
  std::string name = folder + "/.scratch.XXXXXX";
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw SystemError();
  FileDescriptor file(fd);
  if (::unlink(name.c_str()) != 0) throw SystemError();
  return file;
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this test a self-move would close the very descriptor the object is to keep.
  if (this != &other) {
    if (IsOpen()) ::close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (IsOpen()) ::close(m_fd);
}

void FileDescriptor::Close() {
  // Linux releases the descriptor even when close fails, so it is never retried.
  if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR) throw SystemError();
}

FileDescriptor FileDescriptor::Duplicate() const {
  const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) throw SystemError();
  return FileDescriptor(fd);
}

std::size_t FileDescriptor::ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count =
        ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0) {
      if (errno == EINTR) continue;
      throw SystemError();
    }
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

std::size_t FileDescriptor::Read(void* buffer, std::size_t size) const {
  for (;;) {
    const ssize_t count = ::read(m_fd, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) throw SystemError();
  }
}

void FileDescriptor::WriteAt(const void* buffer, std::size_t size, std::uint64_t offset) const {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count =
        ::pwrite(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0) {
      if (errno == EINTR) continue;
      throw SystemError();
    }
    if (count == 0) throw SystemError(EIO);  // no progress: never spin
    done += static_cast<std::size_t>(count);
  }
}

void FileDescriptor::Truncate(std::uint64_t length) const {
  int result;
  do {
    result = ::ftruncate(m_fd, static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  if (result != 0) throw SystemError();
}

std::uint64_t FileDescriptor::Length() const {
  struct stat status;
  if (::fstat(m_fd, &status) != 0) throw SystemError();
  return static_cast<std::uint64_t>(status.st_size);
}

void FileDescriptor::Sync() const {
  if (::fsync(m_fd) != 0) throw SystemError();
}

void FileDescriptor::AdviseRandomReads() const noexcept {
  // Only advice: a system that ignores it reads ahead as before.
  (void)::posix_fadvise(m_fd, 0, 0, POSIX_FADV_RANDOM);
}

void FileDescriptor::SetPermissions(std::uint32_t mode) const {
  if (::fchmod(m_fd, static_cast<mode_t>(mode)) != 0) throw SystemError();
}

FileOwner FileDescriptor::Owner() const {
  struct stat status;
  if (::fstat(m_fd, &status) != 0) throw SystemError();
  return {status.st_uid, status.st_gid};
}

bool FileDescriptor::SetOwner(const FileOwner& owner) const {
  if (::fchown(m_fd, owner.user, owner.group) == 0) return true;
  // EINVAL: an id that this user namespace cannot map.
  if (errno == EPERM || errno == EINVAL) return false;
  throw SystemError();
}

bool FileDescriptor::LockExclusively(bool wait) const {
  const int operation = LOCK_EX | (wait ? 0 : LOCK_NB);
  for (;;) {
    if (::flock(m_fd, operation) == 0) return true;
    if (errno == EWOULDBLOCK && !wait) return false;
    if (errno != EINTR) throw SystemError();
  }
}

bool FileDescriptor::WaitReadable(int stop) const {
  pollfd watched[2] = {{m_fd, POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    // A negative descriptor is left out by poll itself.
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw SystemError();
    }
    if (watched[1].revents != 0) return false;
    if (watched[0].revents != 0) return true;
  }
}

bool FileDescriptor::ReadableNow() const {
  pollfd watched = {m_fd, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&watched, 1, 0);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) throw SystemError();
  }
}

FileKind FileDescriptor::Kind() const {
  struct stat status;
  if (::fstat(m_fd, &status) != 0) throw SystemError();
  if (S_ISREG(status.st_mode)) return FileKind::Regular;
  if (S_ISDIR(status.st_mode)) return FileKind::Directory;
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FileKind::Pipe;
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return FileKind::Device;
  return FileKind::Other;
}

bool FileDescriptor::IsTerminal() const noexcept { return ::isatty(m_fd) == 1; }

FileState FileDescriptor::State() const {
  struct stat status;
  if (::fstat(m_fd, &status) != 0) throw SystemError();
  return StateOf(status);
}

// The kind is checked before any waiting. Terminals are character devices too, hence the exception
// for them, while a device such as /dev/null is refused. The stream is returned even when `stop`
// ended the wait, so the caller has to check for that itself.
FileDescriptor OpenInputStream(const std::string& name, int stop) {
  FileDescriptor file =
      name == "-" ? FileDescriptor::StandardInput()
                  : FileDescriptor::OpenExisting(name.c_str(), FileDescriptor::Access::ReadOnly);
  const FileKind kind = file.Kind();
  if (kind == FileKind::Device && !file.IsTerminal())
    throw std::runtime_error((name == "-" ? std::string("Standard input") : name) +
                             " is a device, not a file");
  // Standard input is open already; a FIFO opened by name may have no writer
  // yet, and a read would then end at once.
  if (kind == FileKind::Pipe && name != "-") file.WaitReadable(stop);
  return file;
}
