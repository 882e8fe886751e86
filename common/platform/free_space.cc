/*
 * Reads the environment and statvfs afresh on each call.
 */
#include "common/platform/free_space.h"

#include <sys/statvfs.h>

#include <cstdlib>

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

std::optional<std::uint64_t> FreeBytesIn(const std::string& folder) {
  struct statvfs status;
  if (::statvfs(folder.c_str(), &status) != 0 || status.f_blocks == 0) return std::nullopt;
  // f_bavail leaves out blocks reserved for root and counts in f_frsize units: 1000 of 4096 make
  // 4,096,000.
  return std::uint64_t{status.f_bavail} * status.f_frsize;
}
