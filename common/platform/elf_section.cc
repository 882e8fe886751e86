#include "common/platform/elf_section.h"

#include "common/platform/file_descriptor.h"
#include "common/platform/system_error.h"

#include <elf.h>

#include <cstring>
#include <string_view>
#include <utility>

namespace {

// True when [offset, offset + size) lies inside a file of `length` bytes,
// with no overflow on the way.
bool Inside(std::uint64_t length, std::uint64_t offset, std::uint64_t size) {
  return offset <= length && size <= length - offset;
}

// Reads exactly `size` bytes at `offset`, or reports failure.
bool ReadExactly(const FileDescriptor& file, std::uint64_t length, void* buffer, std::uint64_t size,
                 std::uint64_t offset) {
  if (!Inside(length, offset, size)) return false;
  return file.ReadAt(buffer, size, offset) == size;
}

// The file header and every section header of an opened ELF file.
struct SectionTable {
  Elf64_Ehdr header;
  std::vector<Elf64_Shdr> sections;
};

std::optional<SectionTable> ReadTable(const FileDescriptor& file, std::uint64_t length) {
  SectionTable table;
  Elf64_Ehdr& header = table.header;
  if (!ReadExactly(file, length, &header, sizeof header, 0)) return {};
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr))
    return {};
  const std::uint64_t tableSize = std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr);
  // Checked before the table is allocated, so a damaged count costs nothing.
  if (!Inside(length, header.e_shoff, tableSize)) return {};
  table.sections.resize(header.e_shnum);
  if (!ReadExactly(file, length, table.sections.data(), tableSize, header.e_shoff)) return {};
  return table;
}

std::optional<std::vector<unsigned char>> FindSection(const FileDescriptor& file, const char* name,
                                                      std::size_t max_size) {
  const std::uint64_t length = file.Length();
  const std::optional<SectionTable> table = ReadTable(file, length);
  if (!table || table->header.e_shstrndx == SHN_UNDEF ||
      table->header.e_shstrndx >= table->sections.size())
    return {};
  const Elf64_Shdr& names = table->sections[table->header.e_shstrndx];
  if (!Inside(length, names.sh_offset, names.sh_size)) return {};
  const std::string_view wanted(name);

  for (const Elf64_Shdr& section : table->sections) {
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

std::vector<ElfSectionEntry> Entries(const FileDescriptor& file) {
  const std::optional<SectionTable> table = ReadTable(file, file.Length());
  if (!table) return {};
  std::vector<ElfSectionEntry> entries;
  entries.reserve(table->sections.size());
  for (const Elf64_Shdr& section : table->sections) {
    entries.push_back({(section.sh_flags & SHF_ALLOC) != 0, section.sh_addr, section.sh_size});
  }
  return entries;
}

// Runs `read` on the file at `path`, opened for reading; a file that cannot be
// opened or read has nothing to offer and gives an empty result.
template <typename Read>
auto ReadOpenedFile(const char* path, Read read)
    -> decltype(read(std::declval<const FileDescriptor&>())) {
  try {
    return read(FileDescriptor::OpenExisting(path, FileDescriptor::Access::ReadOnly));
  } catch (const SystemError&) {
    return {};
  }
}

}  // namespace

std::vector<ElfSectionEntry> ReadElfSectionTable(const char* path) {
  return ReadOpenedFile(path, Entries);
}

std::optional<std::vector<unsigned char>> ReadElfSection(const char* path, const char* name,
                                                         std::size_t max_size) {
  return ReadOpenedFile(
      path, [&](const FileDescriptor& file) { return FindSection(file, name, max_size); });
}
