// Figures of the running system that vary from process to process and from
// moment to moment: ids, uptime and memory use. They are mixed into the seed
// of the random source; tests replace them with fixed values.
#pragma once

#include <cstdint>

// Eight 32-bit fields, 32 bytes: record length (32), memory load in percent,
// total and free physical memory, total and free paging space (memory plus
// swap), total and free address space; byte counts capped at 2^32 - 1.
struct MemoryStatus {
  std::uint32_t length = 32;
  std::uint32_t memory_load = 0;
  std::uint32_t total_physical = 0;
  std::uint32_t available_physical = 0;
  std::uint32_t total_page_file = 0;
  std::uint32_t available_page_file = 0;
  std::uint32_t total_virtual = 0;
  std::uint32_t available_virtual = 0;
};

class SystemState {
 public:
  virtual ~SystemState() = default;
  virtual std::uint32_t ProcessId() = 0;
  virtual std::uint32_t ThreadId() = 0;
  virtual std::uint32_t TickCount() = 0;  // milliseconds since boot, wrapping
  virtual MemoryStatus Memory() = 0;
};

// The running process and system.
SystemState& CurrentSystemState();
