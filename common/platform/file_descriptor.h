// An owned POSIX file descriptor with positioned and sequential reads,
// positioned writes, length, truncation, flushing and what kind of file it
// is. Every failing call throws SystemError with errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Kinds of files as far as reading them matters: a regular file has a
// length and can be read anywhere; a pipe (or FIFO, or socket) is read once
// from start to end; a device may be a terminal or have no end at all.
enum class FileKind { Regular, Directory, Pipe, Device, Other };

// One state of one file: the file itself (device and inode), its length and
// the time it was last written. A file replaced by another, or written to,
// gets a state that compares unequal.
struct FileState {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t length = 0;
  std::int64_t modified_nanoseconds = 0;
  bool operator==(const FileState&) const = default;
};

// Who a file belongs to: its user and group ids.
struct FileOwner {
  std::uint32_t user = 0;
  std::uint32_t group = 0;
  bool operator==(const FileOwner&) const = default;
};

// The state of the file at `path`, following symbolic links; nullopt when
// it cannot be looked at (missing, or a folder on the way is not readable).
std::optional<FileState> StateOfPath(const std::string& path);

class FileDescriptor {
 public:
  enum class Access { ReadOnly, ReadWrite };

  FileDescriptor() = default;
  // Opens an existing file; a missing file throws SystemError (ENOENT). Never
  // waits in open for the other end of a FIFO.
  static FileDescriptor OpenExisting(const char* path, Access access);
  // Opens for reading and writing, creating the file (permissions 0666 less
  // the umask) or truncating it to length 0.
  static FileDescriptor CreateTruncated(const char* path);
  // Creates a new file for reading and writing (`permissions` less the
  // umask); an existing one throws SystemError (EEXIST).
  static FileDescriptor CreateNew(const char* path, std::uint32_t permissions = 0666);
  // A descriptor of its own for the process's standard input.
  static FileDescriptor StandardInput();
  // Takes over `fd`, an open descriptor, which it closes in the end.
  static FileDescriptor Adopt(int fd) noexcept { return FileDescriptor(fd); }
  // A new, empty file in `folder`, open for reading and writing by this
  // process alone, that has no name: the system removes it when its last
  // descriptor closes, however the process ends.
  static FileDescriptor CreateUnnamed(const std::string& folder);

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
  // A second descriptor of the same open file, sharing its position.
  FileDescriptor Duplicate() const;

  // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
  // Returns the number read (0 at or past the end).
  std::size_t ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const;
  // Reads up to `size` bytes from the current position on; 0 at the end.
  // Fewer than `size` may come back before the end (from a pipe).
  std::size_t Read(void* buffer, std::size_t size) const;
  // Writes all `size` bytes at `offset`.
  void WriteAt(const void* buffer, std::size_t size, std::uint64_t offset) const;
  // Sets the file length; new bytes read as zero.
  void Truncate(std::uint64_t length) const;
  std::uint64_t Length() const;
  // Waits until the file's data and length are on the disk.
  void Sync() const;
  // Tells the system that the file is read at random places, so that a
  // read fetches what it asks for and nothing ahead of it.
  void AdviseRandomReads() const noexcept;
  // Sets the permission bits (and set-id and sticky bits) of the file.
  void SetPermissions(std::uint32_t mode) const;
  FileOwner Owner() const;
  // Gives the file to `owner`; false when the system refuses it to this
  // process (only root may give a file away, and a group must be one of the
  // process's own). Other failures throw.
  bool SetOwner(const FileOwner& owner) const;
  // Takes an exclusive advisory lock (flock) on the file, waiting for another
  // holder when `wait`; false when another holds it and `wait` is false. The
  // lock goes when the last descriptor of this open file closes.
  bool LockExclusively(bool wait) const;
  // Waits until a read would not block: until bytes or the end of the input
  // are there; for a FIFO, until a writer has written or has come and gone,
  // where a read would have ended at once while no writer had come yet.
  // False when `stop` (a descriptor, -1 for none) became readable first.
  bool WaitReadable(int stop = -1) const;
  // Whether a read would return at once (bytes, the end of the input, or a
  // FIFO's first writer gone), without waiting.
  bool ReadableNow() const;

  FileKind Kind() const;
  bool IsTerminal() const noexcept;
  FileState State() const;

 private:
  explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}

  int m_fd = -1;
};

// Opens `name` to be read once from start to end, like a pipe: "-" is
// standard input; otherwise a regular file, a pipe, a terminal or a FIFO,
// which is opened at once and then waited for (WaitReadable) until its
// writer has written or gone, so that it reads as what the writer sends,
// however late it comes. The wait ends early when `stop` (a descriptor, -1
// for none) becomes readable. Any other device, whose data may never end,
// is refused with std::runtime_error before a byte is read; failures of the
// system throw SystemError.
FileDescriptor OpenInputStream(const std::string& name, int stop = -1);
