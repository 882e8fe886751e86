// The seven commands of mossel in one table: the option that chooses each,
// where it keeps the bit array when -O is not given, and how it is called.
#pragma once

#include <ostream>
#include <span>

class MosselOptions;

struct MosselCommand {
  const char* name;  // the long option
  bool in_memory_by_default;
  // Calls the command with the option values; `in_memory` as -O chose, or
  // the default above.
  int (*run)(const MosselOptions& options, bool in_memory, std::ostream& out);
};

// In the order the option checks visit them: at most one command may be
// given, so the order of the checks alone depends on it.
std::span<const MosselCommand> mossel_commands();
