// Where scratch files may go, and how much room a folder's file system has
// left for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// $TMPDIR when it is set and not empty, else /tmp.
std::string TemporaryFolder();

// The bytes that this process may still write to the file system of
// `folder`; nullopt when the system cannot tell (no such folder, or a file
// system that reports no figures).
std::optional<std::uint64_t> FreeBytesIn(const std::string& folder);
