#include "common/platform/elf_section.h"

#include "common/platform/file_descriptor.h"
#include "common/support/win32_error.h"

#include <elf.h>

#include <cstring>
#include <string_view>

namespace {

// True when [offset, offset + size) lies inside a file of `length` bytes,
// with no overflow on the way.
bool Inside(std::uint64_t length, std::uint64_t offset, std::uint64_t size) {
  return offset <= length && size <= length - offset;
}

// Reads exactly `size` bytes at `offset`, or reports failure.
bool ReadExactly(const FileDescriptor& file, std::uint64_t length, void* buffer,
                 std::uint64_t size, std::uint64_t offset) {
  if (!Inside(length, offset, size)) return false;
  return file.ReadAt(buffer, size, offset) == size;
}

std::optional<std::vector<unsigned char>> FindSection(const FileDescriptor& file,
                                                      const char* name, std::size_t max_size) {
  const std::uint64_t length = file.Length();
  Elf64_Ehdr header;
  if (!ReadExactly(file, length, &header, sizeof header, 0)) return {};
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
      header.e_shstrndx == SHN_UNDEF || header.e_shstrndx >= header.e_shnum ||
      !Inside(length, header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr)))
    return {};

  auto sectionHeader = [&](std::uint64_t index, Elf64_Shdr& out) {
    return ReadExactly(file, length, &out, sizeof out, header.e_shoff + index * sizeof out);
  };
  Elf64_Shdr names;
  if (!sectionHeader(header.e_shstrndx, names) || !Inside(length, names.sh_offset, names.sh_size))
    return {};
  const std::string_view wanted(name);

  for (std::uint64_t index = 0; index < header.e_shnum; ++index) {
    Elf64_Shdr section;
    if (!sectionHeader(index, section)) return {};
    if (section.sh_name >= names.sh_size || names.sh_size - section.sh_name < wanted.size() + 1)
      continue;
    char candidate[64];
    if (wanted.size() + 1 > sizeof candidate) return {};
    if (!ReadExactly(file, length, candidate, wanted.size() + 1, names.sh_offset + section.sh_name))
      return {};
    if (std::string_view(candidate, wanted.size()) != wanted || candidate[wanted.size()] != '\0')
      continue;
    if (section.sh_type == SHT_NOBITS || section.sh_size > max_size) return {};
    std::vector<unsigned char> contents(section.sh_size);
    if (!ReadExactly(file, length, contents.data(), contents.size(), section.sh_offset)) return {};
    return contents;
  }
  return {};
}

}  // namespace

std::optional<std::vector<unsigned char>> ReadElfSection(const char* path, const char* name,
                                                         std::size_t max_size) {
  try {
    const FileDescriptor file = FileDescriptor::OpenExisting(path, FileDescriptor::Access::ReadOnly);
    return FindSection(file, name, max_size);
  } catch (const CWin32Error&) {
    // An unreadable file has no sections to offer.
    return {};
  }
}
