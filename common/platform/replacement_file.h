// A file written anew beside the one it replaces and put in its place only
// when it is complete, so that a failure at any point leaves the old file
// exactly as it was.
//
// The new content goes to ".<name>.XXXXXX.tmp" in the folder of the file it
// replaces. Every failure the process lives through removes that temporary
// file; a process killed outright (SIGKILL, a power cut) may leave it
// behind, but never touches the old file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/platform/file_descriptor.h"

class ReplacementFile {
 public:
  // Creates the empty temporary file for `path`, open for reading and
  // writing. A symbolic link at `path` is followed: the file it names is
  // replaced and the link stays. Refuses, before anything is made, a `path`
  // that names a folder (CWin32Error EISDIR), a file this process may not
  // write (CWin32Error EACCES, as rewriting it in place would fail) or
  // anything but a regular file (std::runtime_error). Other failures throw
  // CWin32Error. With `permissions` the temporary file has exactly them from
  // its creation on and keeps them on Commit (0600 for files that hold
  // secrets); without, Commit gives it the mode of the file it replaces.
  explicit ReplacementFile(const std::string& path,
                           std::optional<std::uint32_t> permissions = std::nullopt);
  // Removes the temporary file unless Commit has put it in place.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The temporary file, whose content becomes the file at `path` on Commit.
  const FileDescriptor& File() const { return m_file; }

  // Gives the temporary file the mode of the file it replaces (a new file
  // keeps 0666 less the umask) unless its permissions were given, flushes it to the disk, renames
  // it over the old name and flushes the folder, so that after a crash the name holds either the
  // old file or the whole new one. Throws CWin32Error; a failure before the rename leaves the old
  // file, after it the new one.
  void Commit();

 private:
  std::string m_target;     // the file replaced, links followed
  bool m_keepPermissions;   // permissions given at creation; the old mode is not taken
  std::string m_temporary;  // empty once renamed
  FileDescriptor m_file;
};
