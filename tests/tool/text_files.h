// Text-file helpers for the tool tests, around the scratch directory of the
// filter tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "tests/bloom/temp_dir.h"

// The directory itself, as a path that a file name can follow after a '/'.
inline std::string DirectoryOf(const TempDir& dir) { return dir.File("."); }

// Writes `content` to file `name` in `dir` and returns its path.
inline std::string WriteText(const TempDir& dir, const std::string& name,
                             const std::string& content) {
  const std::string path = dir.File(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  return path;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
