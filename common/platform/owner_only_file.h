// Files that hold secrets: written whole, readable and writable by their
// owner alone, and never seen half written under their name.
#pragma once

#include <string>
#include <string_view>

// Makes `contents` the whole file at `path`, with permissions 0600: a new
// file beside it in the same folder is written, flushed to the disk and
// renamed over the name, so the name holds either what it held before or all
// of `contents`. The folder must exist. Throws CWin32Error with the failing
// call's error; the new file does not outlive a failure.
void WriteOwnerOnlyFile(const std::string& path, std::string_view contents);
