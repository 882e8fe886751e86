// Settings files that a reader must refuse without hanging, crashing or
// writing: things that are not regular files, files too large, and links and
// folders of another user (which only root can make).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

// A user id that owns nothing on the machine.
inline constexpr uid_t kOtherUser = 4242;

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// Gives `path` (a link itself, not what it names) to kOtherUser.
inline void GiveToOtherUser(const std::string& path) {
  if (::lchown(path.c_str(), kOtherUser, kOtherUser) != 0)
    throw std::filesystem::filesystem_error("lchown", path,
                                            std::error_code(errno, std::generic_category()));
}

// A regular file of `size` bytes that takes no room on the disk.
inline void MakeSparseFile(const std::string& path, std::uintmax_t size) {
  { std::ofstream{path}; }
  std::filesystem::resize_file(path, size);
}
