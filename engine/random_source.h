// Where every random integer of the password engine comes from. The programs
// draw from the process-wide CCryptoRND through RandomRange; tests hand the
// generators a source of their own so that a rule shows in a fixed sequence.
// Sources are not thread-safe; the process-wide one serves the one thread
// that runs the generations.
#pragma once

#include <cstdint>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniformly distributed integer in lo..hi, both ends included (lo <= hi).
  virtual std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) = 0;
};

// The process-wide source: RandomRange on the one CCryptoRND of the process,
// created at the first draw. Single-threaded: draw from one thread only.
RandomSource& ProcessRandomSource();

std::uint32_t RandomRange(std::uint32_t lo, std::uint32_t hi);
