// Whole small files read at once and replaced atomically, for settings and
// exports that must never be left half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/not_regular_file_error.h"

// The whole content of the file at `path`; nullopt when it does not exist.
// Any other failure throws SystemError.
std::optional<std::string> ReadFileIfExists(const std::string& path);

// At most `limit` bytes from the start of a regular file.
struct BoundedRead {
  std::string contents;
  bool cut = false;  // the file holds more than `limit` bytes
};

// Reads the regular file at `path` (links followed) up to `limit` bytes;
// nullopt when it does not exist. Opens without waiting, so that a FIFO
// never blocks, and reads nothing but regular files: a folder throws
// SystemError EISDIR, anything else NotRegularFileError. Any other failure
// throws SystemError.
std::optional<BoundedRead> ReadRegularFileIfExists(const std::string& path, std::size_t limit);

// Replaces the file at `path` with `contents` through a ReplacementFile, so
// a crash leaves either the old file or the new one, never a mixture.
// Missing folders on the way are created (permissions 0700). Without
// `permissions` a new file gets 0666 less the umask and a replaced one keeps
// its mode; with them, the file and its temporary file have exactly them
// from the start. Throws what ReplacementFile throws; the temporary file does
// not outlive a failure.
void ReplaceFileAtomically(const std::string& path, std::string_view contents,
                           std::optional<std::uint32_t> permissions = std::nullopt);

// Makes `contents` the whole file at `path`, readable and writable by its
// owner alone (0600) from the moment it is created, through a
// ReplacementFile: the name holds either what it held before or all of
// `contents`. The folder must exist. Throws what ReplacementFile throws.
void WriteOwnerOnlyFile(const std::string& path, std::string_view contents);
