/*
 * Turns the system's real-time clock into 100-nanosecond ticks counted from 1601.
 */
#include "common/platform/system_clock.h"

#include <time.h>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kEpochDifferenceSeconds = 11'644'473'600;

class RealTimeClock final : public FileTimeClock {
 public:
  std::uint64_t Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // One second and 250 ns after the start of 1970 gives 11,644,473,601 * 10,000,000 + 2 ticks;
    // the odd 50 ns are dropped.
    return (static_cast<std::uint64_t>(now.tv_sec) + kEpochDifferenceSeconds) *
               kFileTimeTicksPerSecond +
           static_cast<std::uint64_t>(now.tv_nsec) / 100;
  }
};

}  // namespace

FileTimeClock& SystemFileTimeClock() {
  static RealTimeClock clock;
  return clock;
}
