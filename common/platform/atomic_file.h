// Whole small files read at once and replaced atomically, for settings that
// must never be left half written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The whole content of the file at `path`; nullopt when it does not exist.
// Any other failure throws CWin32Error.
std::optional<std::string> ReadFileIfExists(const std::string& path);

// Replaces the file at `path` with `contents`: a new file beside it in the
// same folder is written, flushed to the disk and renamed over the old one,
// so a crash leaves either the old file or the new one, never a mixture.
// Missing folders on the way are created (permissions 0700); the new file
// gets 0666 less the umask. Throws CWin32Error; the temporary file does not
// outlive a failure.
void ReplaceFileAtomically(const std::string& path, std::string_view contents);
