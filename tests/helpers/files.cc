/*
 * Reads and writes whole files through binary streams, so that no line ending is converted; a file
 * that cannot be opened reads as empty.
 */
#include "tests/helpers/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteText(const TempDir& dir, const std::string& name, const std::string& content) {
  const std::string path = dir.File(name);
  // An ofstream creates the file but no folder, so a name such as "config/tarvok/registry.reg"
  // needs its parents first.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of this statement, before the caller gets the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  return path;
}
