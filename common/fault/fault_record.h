// What a fault handler copies before it throws: the record, the registers and
// the call stack. The exception objects share one copy and the report is
// formatted from it later, after the faulting frames are gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/platform/signals.h"

// One frame found by the unwinder library: its program counter, its frame
// pointer and, when the library knows it, the (mangled) symbol and the
// displacement of the program counter from it.
struct UnwoundFrame {
  std::uintptr_t pc = 0;
  std::uintptr_t frame = 0;
  std::string symbol;
  std::uintptr_t displacement = 0;
};

// One caller found along the saved frame pointers: its return address and
// its saved frame pointer.
struct SavedFrame {
  std::uintptr_t pc = 0;
  std::uintptr_t frame = 0;
};

struct FaultRecord {
  std::uint32_t code = 0;
  std::uintptr_t address = 0;
  std::vector<std::uintptr_t> information;
  MachineContext context;
  // Whether the unwinder library was loaded when the fault was captured;
  // `unwound` holds its walk, `saved_frames` the frame-pointer walk.
  bool unwinder_loaded = false;
  std::string unwinder_library;
  std::vector<UnwoundFrame> unwound;
  std::vector<SavedFrame> saved_frames;
};
