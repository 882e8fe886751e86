// Unnamed scratch files for what does not fit the working memory, which the
// system removes when they are closed, however the program ends. They go to
// the first of a list of folders that can take them; when the folder in use
// runs short of space midway, they grow on in the next one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/file_descriptor.h"

// The bytes a folder's file system has left for this process; nullopt when
// the system cannot tell.
using FreeSpace = std::function<std::optional<std::uint64_t>(const std::string& folder)>;

class ScratchFiles;

// A scratch file written at its end, in parts in several folders once the
// first ones have run short.
class ScratchFile {
 public:
  // A file without parts: nothing to write to or read.
  ScratchFile() = default;

  // Adds `size` bytes at the end. Where the folder in use has no room for
  // them, as its file system tells or a failed write shows, they and what
  // follows go to the next folder. Throws std::runtime_error when no folder
  // is left, SystemError when a write fails otherwise.
  void Append(const void* data, std::size_t size);
  std::uint64_t Length() const;
  // Reads up to `size` bytes at `offset`; fewer only at the end.
  std::size_t ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const;

 private:
  friend class ScratchFiles;
  struct Part {
    FileDescriptor file;
    std::size_t folder;
    std::uint64_t begin;   // where in the whole file it starts
    std::uint64_t length;  // bytes written to it
  };

  explicit ScratchFile(ScratchFiles& space) : m_space(&space) {}

  ScratchFiles* m_space = nullptr;
  std::vector<Part> m_parts;
};

class ScratchFiles {
 public:
  // `folders` in the order of preference; `free_space` tells their room.
  explicit ScratchFiles(std::vector<std::string> folders, FreeSpace free_space = nullptr);

  // A new, empty scratch file. The first call chooses the folder: the first
  // one where a file can be made and whose free space, where the system
  // tells it, is at least `expected_bytes`, the room that all the scratch
  // files together are expected to take. Throws std::runtime_error when only
  // the space is lacking, else the last folder's SystemError. Safe to call
  // from several threads, as are the files' writes.
  ScratchFile Create(std::uint64_t expected_bytes);

 private:
  friend class ScratchFile;

  // The folder for `size` more bytes: the one in use while it has room for
  // them, else the next. Throws std::runtime_error when none is left.
  std::size_t FolderFor(std::size_t size);
  // A new part in folder `folder`.
  FileDescriptor CreateIn(std::size_t folder);
  void Wrote(std::size_t folder, std::size_t size);
  // Moves on from folder `folder`, which ran short, to the next one; throws
  // std::runtime_error, telling what each folder took, when none is left.
  void RanShort(std::size_t folder);
  // The same with m_mutex held.
  void MoveOn(std::size_t folder);

  std::vector<std::string> m_folders;
  FreeSpace m_freeSpace;
  std::optional<std::size_t> m_chosen;   // the folder in use
  std::vector<std::uint64_t> m_written;  // bytes written to each folder
  std::mutex m_mutex;
};
