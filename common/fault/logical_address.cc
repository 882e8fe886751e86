// Finds the loaded module of an address and the section of its file that the
// address falls in (section headers are not mapped into memory, so they come
// from the file).
#include "common/fault/logical_address.h"

#include "common/platform/elf_section.h"
#include "common/platform/loaded_module.h"

#include <vector>

bool get_logical_address(std::uintptr_t address, std::string& module, unsigned& section,
                         std::uintptr_t& offset) {
  const std::optional<LoadedModule> loaded = FindLoadedModule(address);
  if (!loaded) return false;
  const std::vector<ElfSectionEntry> sections = ReadElfSectionTable(loaded->path.c_str());
  const std::uintptr_t relative = address - loaded->load_bias;
  // Entry 0 of the table is the null section.
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const ElfSectionEntry& candidate = sections[i];
    if (candidate.allocated && relative >= candidate.address &&
        relative - candidate.address < candidate.size) {
      module = loaded->path;
      section = static_cast<unsigned>(i);
      offset = relative - candidate.address;
      return true;
    }
  }
  return false;
}
