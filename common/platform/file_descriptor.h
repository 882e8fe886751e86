// An owned POSIX file descriptor with positioned reads and writes, length and
// truncation. Every failing call throws CWin32Error with errno.
#pragma once

#include <cstddef>
#include <cstdint>

class FileDescriptor {
 public:
  enum class Access { ReadOnly, ReadWrite };

  FileDescriptor() = default;
  // Opens an existing file; a missing file throws CWin32Error (ENOENT).
  static FileDescriptor OpenExisting(const char* path, Access access);
  // Opens for reading and writing, creating the file (permissions 0666 less
  // the umask) or truncating it to length 0.
  static FileDescriptor CreateTruncated(const char* path);

  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // Closes an open descriptor; a failure here is not reported.
  ~FileDescriptor();

  bool IsOpen() const noexcept { return m_fd >= 0; }
  // Closes the descriptor. It is released even when close reports a failure,
  // which is then thrown.
  void Close();

  // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
  // Returns the number read (0 at or past the end).
  std::size_t ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const;
  // Writes all `size` bytes at `offset`.
  void WriteAt(const void* buffer, std::size_t size, std::uint64_t offset) const;
  // Sets the file length; new bytes read as zero.
  void Truncate(std::uint64_t length) const;
  std::uint64_t Length() const;

 private:
  explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}

  int m_fd = -1;
};
