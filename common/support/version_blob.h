// The block of version values that each program embeds in its own binary, in
// the ELF section VERSION_SECTION_NAME, and that CModuleVersion reads back:
//   FixedFileInfo (13 little-endian u32, the first being the signature
//   0xFEEF04BD) | language u16 | code page u16 | "name\0value\0"... | "\0"
// Programs build it at compile time with MakeVersionBlob; the CMake function
// tarvok_embed_version (cmake/Version.cmake) generates that source.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr char VERSION_SECTION_NAME[] = ".tarvok_version";
inline constexpr std::uint32_t VERSION_SIGNATURE = 0xFEEF04BD;

// The fixed part of the version values: numbers, flags and file type.
struct FixedFileInfo {
  std::uint32_t dwSignature;
  std::uint32_t dwStrucVersion;
  std::uint32_t dwFileVersionMS;
  std::uint32_t dwFileVersionLS;
  std::uint32_t dwProductVersionMS;
  std::uint32_t dwProductVersionLS;
  std::uint32_t dwFileFlagsMask;
  std::uint32_t dwFileFlags;
  std::uint32_t dwFileOS;
  std::uint32_t dwFileType;
  std::uint32_t dwFileSubtype;
  std::uint32_t dwFileDateMS;
  std::uint32_t dwFileDateLS;
};
inline constexpr std::size_t FIXED_FILE_INFO_SIZE = 52;
static_assert(sizeof(FixedFileInfo) == FIXED_FILE_INFO_SIZE);
// Offset of the first name after the fixed part and the translation.
inline constexpr std::size_t VERSION_STRINGS_OFFSET = FIXED_FILE_INFO_SIZE + 4;

// What a program embeds about itself.
struct VersionValues {
  std::uint16_t major, minor, patch;
  std::string_view trademark;     // "LegalTradeMarks"
  std::string_view file_version;  // "FileVersion"
  std::string_view copyright;     // "LegalCopyright"
  std::string_view product_name;  // "ProductName"
};

namespace version_blob_detail {

inline constexpr std::uint16_t kLanguage = 0x0409;  // English (United States)
inline constexpr std::uint16_t kCodePage = 65001;   // UTF-8
inline constexpr std::uint32_t kFileTypeApplication = 1;

struct Entry {
  std::string_view name, value;
};

constexpr std::array<Entry, 4> Entries(const VersionValues& v) {
  return {{{"LegalTradeMarks", v.trademark},
           {"FileVersion", v.file_version},
           {"LegalCopyright", v.copyright},
           {"ProductName", v.product_name}}};
}

}  // namespace version_blob_detail

constexpr std::size_t VersionBlobSize(const VersionValues& values) {
  std::size_t size = VERSION_STRINGS_OFFSET + 1;
  for (const auto& entry : version_blob_detail::Entries(values))
    size += entry.name.size() + 1 + entry.value.size() + 1;
  return size;
}

template <std::size_t Size>
consteval std::array<unsigned char, Size> MakeVersionBlob(const VersionValues& values) {
  using namespace version_blob_detail;
  std::array<unsigned char, Size> blob{};
  std::size_t at = 0;
  auto put16 = [&](std::uint32_t value) {
    blob[at++] = static_cast<unsigned char>(value);
    blob[at++] = static_cast<unsigned char>(value >> 8);
  };
  auto put32 = [&](std::uint32_t value) {
    put16(value & 0xFFFF);
    put16(value >> 16);
  };
  const std::uint32_t versionMS = std::uint32_t{values.major} << 16 | values.minor;
  const std::uint32_t versionLS = std::uint32_t{values.patch} << 16;
  for (std::uint32_t word : {VERSION_SIGNATURE, 0x00010000u, versionMS, versionLS, versionMS,
                             versionLS, 0x3Fu, 0u, 0u, kFileTypeApplication, 0u, 0u, 0u})
    put32(word);
  put16(kLanguage);
  put16(kCodePage);
  for (const auto& entry : Entries(values)) {
    for (char c : entry.name) blob[at++] = static_cast<unsigned char>(c);
    blob[at++] = 0;
    for (char c : entry.value) blob[at++] = static_cast<unsigned char>(c);
    blob[at++] = 0;
  }
  blob[at++] = 0;  // the empty name that ends the list
  return blob;
}
