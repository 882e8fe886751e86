// Reads one named section of an ELF file, such as the version values a
// program carries in its own binary.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The contents of the section `name` of the 64-bit little-endian ELF file at
// `path`; nothing when the file cannot be read, is not such an ELF file, has
// no such section or is cut short. Every offset is checked against the file's
// length, so a damaged file never leads to a read out of bounds. Sections
// larger than `max_size` are treated as missing.
std::optional<std::vector<unsigned char>> ReadElfSection(const char* path, const char* name,
                                                         std::size_t max_size);
