// Millisecond clocks for the tests of code with a time limit.
#pragma once

#include <cstdint>

#include "common/platform/millisecond_clock.h"

// Time stands still: a time limit never passes.
class FrozenMilliseconds final : public MillisecondClock {
 public:
  std::uint64_t Milliseconds() override { return 5000; }
};

// Every reading is one millisecond later than the last; `now` is the last.
class SteppingMilliseconds final : public MillisecondClock {
 public:
  std::uint64_t Milliseconds() override { return ++now; }
  std::uint64_t now = 0;
};
