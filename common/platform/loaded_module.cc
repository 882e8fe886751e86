/*
 * Walks the dynamic linker's list of modules with a callback that takes its query and leaves its
 * answer in one ModuleSearch, stopping at the first loadable segment around the address.
 */
#include "common/platform/loaded_module.h"

#include "common/platform/program_path.h"
#include "common/platform/system_error.h"

#include <link.h>

namespace {

struct ModuleSearch {
  std::uintptr_t address = 0;
  std::optional<LoadedModule> found;
};

int CheckModule(dl_phdr_info* info, std::size_t, void* data) {
  auto& search = *static_cast<ModuleSearch*>(data);
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    // Testing the lower bound first keeps the unsigned subtraction from wrapping, and subtracting
    // avoids an overflow in start + p_memsz.
    if (segment.p_type == PT_LOAD && search.address >= start &&
        search.address - start < segment.p_memsz) {
      search.found = LoadedModule{info->dlpi_name, info->dlpi_addr};
      // A nonzero return ends the walk of dl_iterate_phdr.
      return 1;
    }
  }
  return 0;
}

}  // namespace

std::optional<LoadedModule> FindLoadedModule(std::uintptr_t address) {
  ModuleSearch search;
  search.address = address;
  dl_iterate_phdr(&CheckModule, &search);
  // The program itself is listed without a name.
  if (search.found && search.found->path.empty()) {
    try {
      search.found->path = ProgramPath();
    } catch (const SystemError&) {
      // Left empty: the module is still found, only its file is unknown.
    }
  }
  return search.found;
}
