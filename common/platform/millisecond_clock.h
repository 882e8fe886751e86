// A monotonic millisecond clock, passed to code with a time limit so that
// tests can run that code on a clock of their own.
#pragma once

#include <cstdint>

class MillisecondClock {
 public:
  virtual ~MillisecondClock() = default;
  // Milliseconds since an arbitrary fixed point; never goes backwards.
  virtual std::uint64_t Milliseconds() = 0;
};

// The process-wide clock on the system's steady clock.
MillisecondClock& SteadyMillisecondClock();
