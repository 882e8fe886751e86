// Finds the loaded module (the program or a shared library) whose memory
// holds a given address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct LoadedModule {
  // The module's file; empty for the program when its path cannot be told.
  std::string path;
  // What was added to the addresses in the module's file when it was loaded.
  std::uintptr_t load_bias = 0;
};

// The module with a loaded segment that holds `address`; nothing when no
// module's does.
std::optional<LoadedModule> FindLoadedModule(std::uintptr_t address);
