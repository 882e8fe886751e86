// The UTC time of day as a FILETIME value: 100-nanosecond ticks since
// 1601-01-01 00:00 UTC. Behind an interface so that tests can script it.
#pragma once

#include <cstdint>

class FileTimeClock {
 public:
  virtual ~FileTimeClock() = default;
  virtual std::uint64_t Now() = 0;
};

// The system's real-time clock.
FileTimeClock& SystemFileTimeClock();

inline constexpr std::uint64_t kFileTimeTicksPerSecond = 10'000'000;
inline constexpr std::uint64_t kFileTimeTicksPerMillisecond = 10'000;
