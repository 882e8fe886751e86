// Finds the module with dl_iterate_phdr and reads its section headers from
// the module file (they are not mapped into memory).
#include "common/fault/logical_address.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

struct ModuleSearch {
  std::uintptr_t address = 0;
  bool found = false;
  std::string path;
  std::uintptr_t bias = 0;
};

int find_module(dl_phdr_info* info, std::size_t, void* data) {
  auto& search = *static_cast<ModuleSearch*>(data);
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && search.address >= start && search.address - start < segment.p_memsz) {
      search.found = true;
      search.path = info->dlpi_name;
      search.bias = info->dlpi_addr;
      return 1;
    }
  }
  return 0;
}

// The main program is listed without a name.
std::string program_path() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (m_fd >= 0) close(m_fd);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool read_exactly(void* buffer, std::size_t size, off_t offset) const {
    return m_fd >= 0 && pread(m_fd, buffer, size, offset) == static_cast<ssize_t>(size);
  }

 private:
  int m_fd;
};

std::vector<ElfW(Shdr)> section_headers(const std::string& path) {
  ReadOnlyFile file(path);
  ElfW(Ehdr) header;
  if (!file.read_exactly(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(ElfW(Shdr))) {
    return {};
  }
  std::vector<ElfW(Shdr)> sections(header.e_shnum);
  if (!file.read_exactly(sections.data(), sections.size() * sizeof(ElfW(Shdr)),
                         static_cast<off_t>(header.e_shoff))) {
    return {};
  }
  return sections;
}

}  // namespace

bool get_logical_address(std::uintptr_t address, std::string& module, unsigned& section,
                         std::uintptr_t& offset) {
  ModuleSearch search;
  search.address = address;
  dl_iterate_phdr(&find_module, &search);
  if (!search.found) return false;
  const std::string path = search.path.empty() ? program_path() : search.path;
  const std::vector<ElfW(Shdr)> sections = section_headers(path);
  const std::uintptr_t relative = address - search.bias;
  // Entry 0 of the table is the null section.
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const ElfW(Shdr)& candidate = sections[i];
    if ((candidate.sh_flags & SHF_ALLOC) && relative >= candidate.sh_addr &&
        relative - candidate.sh_addr < candidate.sh_size) {
      module = path;
      section = static_cast<unsigned>(i);
      offset = relative - candidate.sh_addr;
      return true;
    }
  }
  return false;
}
