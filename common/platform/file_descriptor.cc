#include "common/platform/file_descriptor.h"

#include "common/platform/win32_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <utility>

namespace {

int OpenOrThrow(const char* path, int flags) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw CWin32Error();
  return fd;
}

}  // namespace

FileDescriptor FileDescriptor::OpenExisting(const char* path, Access access) {
  return FileDescriptor(OpenOrThrow(path, access == Access::ReadOnly ? O_RDONLY : O_RDWR));
}

FileDescriptor FileDescriptor::CreateTruncated(const char* path) {
  return FileDescriptor(OpenOrThrow(path, O_RDWR | O_CREAT | O_TRUNC));
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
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
  if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR) throw CWin32Error();
}

std::size_t FileDescriptor::ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count =
        ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0) {
      if (errno == EINTR) continue;
      throw CWin32Error();
    }
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

void FileDescriptor::WriteAt(const void* buffer, std::size_t size, std::uint64_t offset) const {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count =
        ::pwrite(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0) {
      if (errno == EINTR) continue;
      throw CWin32Error();
    }
    if (count == 0) throw CWin32Error(EIO);  // no progress: never spin
    done += static_cast<std::size_t>(count);
  }
}

void FileDescriptor::Truncate(std::uint64_t length) const {
  int result;
  do {
    result = ::ftruncate(m_fd, static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  if (result != 0) throw CWin32Error();
}

std::uint64_t FileDescriptor::Length() const {
  struct stat status;
  if (::fstat(m_fd, &status) != 0) throw CWin32Error();
  return static_cast<std::uint64_t>(status.st_size);
}
