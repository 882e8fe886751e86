// A scratch directory for filter files, removed with everything in it when
// the test ends, and helpers to write and read whole files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bloom-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Little-endian helpers for hand-made headers.
inline void Append32(Bytes& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An own-format header: "bloom", version, m, 0, k, 16 zero bytes.
inline Bytes OwnHeader(std::uint16_t version, std::uint32_t bits, std::uint8_t hashes) {
  Bytes bytes{'b', 'l', 'o', 'o', 'm'};
  bytes.push_back(static_cast<std::uint8_t>(version));
  bytes.push_back(static_cast<std::uint8_t>(version >> 8));
  Append32(bytes, bits);
  bytes.push_back(0);
  bytes.push_back(hashes);
  bytes.resize(29, 0);
  return bytes;
}

// A compatible header: "BRNBF101", m.
inline Bytes CompatibleHeader(std::uint32_t bits) {
  Bytes bytes{'B', 'R', 'N', 'B', 'F', '1', '0', '1'};
  Append32(bytes, bits);
  return bytes;
}

inline Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}
