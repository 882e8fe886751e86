/*
 * Asks the system afresh for ids, uptime and memory figures on each call and keeps none of them.
 * Byte counts are worked out in 64 bits and cut to 32 only when stored. One shared object, made on
 * first use, serves every caller.
 */
#include "common/platform/system_state.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>

namespace {

std::uint32_t Capped(unsigned long long bytes) {
  return static_cast<std::uint32_t>(
      std::min<unsigned long long>(bytes, std::numeric_limits<std::uint32_t>::max()));
}

// Size of the process's address space in use, from /proc; 0 when unknown.
unsigned long long MappedBytes() {
  unsigned long long pages = 0;
  std::ifstream statm("/proc/self/statm");
  if (!(statm >> pages)) pages = 0;
  return pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
}

class ProcessSystemState final : public SystemState {
 public:
  std::uint32_t ProcessId() override { return static_cast<std::uint32_t>(getpid()); }
  std::uint32_t ThreadId() override { return static_cast<std::uint32_t>(gettid()); }

  std::uint32_t TickCount() override {
    timespec since_boot{};
    clock_gettime(CLOCK_BOOTTIME, &since_boot);
    // The cast keeps the low 32 bits, so the count starts again at 0 after 2^32 ms, about 49.7
    // days.
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(since_boot.tv_sec) * 1000 +
                                      static_cast<unsigned long long>(since_boot.tv_nsec) /
                                          1'000'000);
  }

  MemoryStatus Memory() override {
    MemoryStatus status;
    struct sysinfo info {};
    // On failure the defaults go back: length 32, all else 0.
    if (sysinfo(&info) != 0) return status;
    const unsigned long long unit = info.mem_unit;
    const unsigned long long total = info.totalram * unit;
    const unsigned long long available = (info.freeram + info.bufferram) * unit;
    // The division rounds the available share down, so the load rounds up: 335 of 1000 available
    // gives 100 - 33 = 67.
    status.memory_load = total == 0 ? 0 : static_cast<std::uint32_t>(100 - available * 100 / total);
    status.total_physical = Capped(total);
    status.available_physical = Capped(available);
    status.total_page_file = Capped(total + info.totalswap * unit);
    status.available_page_file = Capped(available + info.freeswap * unit);
    rlimit address_space{};
    getrlimit(RLIMIT_AS, &address_space);
    const unsigned long long in_use = MappedBytes();
    // Without a limit rlim_cur is RLIM_INFINITY, which is capped to 2^32 - 1.
    status.total_virtual = Capped(address_space.rlim_cur);
    // The min keeps the unsigned difference from wrapping when more is mapped than the limit
    // allows.
    status.available_virtual = Capped(address_space.rlim_cur -
                                      std::min<unsigned long long>(address_space.rlim_cur, in_use));
    return status;
  }
};

}  // namespace

SystemState& CurrentSystemState() {
  static ProcessSystemState state;
  return state;
}
