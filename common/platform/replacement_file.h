// A file written anew beside the one it replaces and put in its place only
// when it is complete, so that a failure at any point leaves the old file
// exactly as it was.
//
// The new content goes to ".<name>.XXXXXX.tmp" in the folder of the file it
// replaces, locked (flock) by its writer as long as it exists. Every failure
// the process lives through removes that temporary file, and so do the
// signals that EndReplacementsCleanlyOnSignals takes over. A process killed
// outright (SIGKILL, a power cut) may leave it behind, but never touches the
// old file; the next ReplacementFile of the same file removes it, as nobody
// holds its lock any more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/platform/file_descriptor.h"

// The owner and group a replaced file had and those its replacement got,
// when they differ.
struct OwnerChange {
  std::uint32_t old_user, old_group;
  std::uint32_t new_user, new_group;
};

class ReplacementFile {
 public:
  // Creates the empty temporary file for `path`, open for reading and
  // writing, after removing the temporary files of `path` that no process
  // holds (RemoveStaleTemporaries). A symbolic link at `path` is followed:
  // the file it names is replaced and the link stays. Refuses, before
  // anything is made, a `path` that names a folder (SystemError EISDIR), a
  // file this process may not write (SystemError EACCES, as rewriting it in
  // place would fail) or anything but a regular file (NotRegularFileError).
  // Other failures throw SystemError. With `permissions` the temporary file
  // has exactly them from its creation on and keeps them on Commit (0600 for
  // files that hold secrets); without, Commit gives it the mode of the file
  // it replaces.
  explicit ReplacementFile(const std::string& path,
                           std::optional<std::uint32_t> permissions = std::nullopt);
  // Removes the temporary file unless Commit has put it in place.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The temporary file, whose content becomes the file at `path` on Commit.
  const FileDescriptor& File() const { return m_file; }
  // The file replaced, links followed.
  const std::string& Target() const { return m_target; }

  // Gives the temporary file the owner and group of the file it replaces, as
  // far as this process may (a process that may not give a file away keeps
  // the group when it belongs to it), then its mode unless the permissions
  // were given (a new file keeps 0666 less the umask); flushes it to the
  // disk, renames it over the old name and flushes the folder, so that after
  // a crash the name holds either the old file or the whole new one. Returns
  // how the owner or group changed when they could not be kept. Throws
  // SystemError; a failure before the rename leaves the old file, after it
  // the new one.
  std::optional<OwnerChange> Commit();

 private:
  // Gives the temporary file the old file's owner, group and mode.
  std::optional<OwnerChange> TakeOverOwnership();

  std::string m_target;     // the file replaced, links followed
  bool m_keepPermissions;   // permissions given at creation; the old mode is not taken
  std::string m_temporary;  // empty once renamed
  int m_signalSlot = -1;    // where the signal handlers find the temporary file
  FileDescriptor m_file;
};

// Removes the temporary files ".<name>.XXXXXX.tmp" of the file at `path`
// (links followed) that no process holds, left by writers that were killed.
// One that cannot be opened or removed stays; nothing is thrown.
void RemoveStaleTemporaries(const std::string& path);

// Makes the process end cleanly under the signals that may stop a write:
// SIGINT, SIGTERM and SIGHUP remove the temporary file of every
// ReplacementFile alive, write "<program>: <signal>; <file> is left as it
// was" to standard error for each, and end the process by the same signal,
// so that its parent sees what ended it. A signal ignored when the process
// started (a background job's SIGINT) stays ignored. SIGXFSZ is ignored: a
// write beyond the file-size limit fails with EFBIG, which the writer
// reports, instead of ending the process. Throws SystemError when a handler
// cannot be set.
void EndReplacementsCleanlyOnSignals(const char* program);
