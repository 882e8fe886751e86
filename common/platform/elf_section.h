// Reads the section table of an ELF file and one named section of it, such as
// the version values a program carries in its own binary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One entry of a section table, with the fields that callers read.
struct ElfSectionEntry {
  bool allocated = false;     // occupies memory when the file is loaded
  std::uint64_t address = 0;  // where it lies in memory, before the load bias
  std::uint64_t size = 0;
};

// The section table of the 64-bit little-endian ELF file at `path`, in file
// order (entry 0 is the null section); empty when the file cannot be read, is
// not such an ELF file or its table runs past the end of the file.
std::vector<ElfSectionEntry> ReadElfSectionTable(const char* path);

// The contents of the section `name` of the 64-bit little-endian ELF file at
// `path`; nothing when the file cannot be read, is not such an ELF file, has
// no such section or is cut short. Every offset is checked against the file's
// length, so a damaged file never leads to a read out of bounds. Sections
// larger than `max_size` are treated as missing.
std::optional<std::vector<unsigned char>> ReadElfSection(const char* path, const char* name,
                                                         std::size_t max_size);
