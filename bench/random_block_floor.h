// The floor of any work that lives on the engine's random bytes: the cost of
// one random block (three Triple-DES encryptions and a clock read, as the
// generator makes them) measured in isolation, and the count of blocks the
// process-wide generator has made. A benchmark divides its time by
// blocks x cost per block.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/platform/system_clock.h"
#include "engine/crypto_rnd.h"
#include "engine/triple_des.h"

// Processor time of the calling thread, in seconds. Timings use it rather
// than the wall clock, so that other work on a shared machine does not bend
// a ratio of two timings taken at different moments.
inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds one block costs: the best of `rounds` timings of `blocks` blocks
// chained like the generator's (time stamp in, seed block carried over).
inline double SecondsPerRandomBlock(int blocks = 1 << 17, int rounds = 5) {
  std::uint8_t key[24];
  for (int i = 0; i < 24; ++i) key[i] = static_cast<std::uint8_t>(0x35 * i + 7);
  const TripleDes cipher(key);
  FileTimeClock& clock = SystemFileTimeClock();
  DesBlock seed_block = 0x0123456789ABCDEF;
  double best = std::numeric_limits<double>::infinity();
  for (int round = 0; round < rounds; ++round) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < blocks; ++i) {
      const DesBlock t = cipher.Encrypt(clock.Now()) ^ seed_block;
      const DesBlock r = cipher.Encrypt(t) ^ t;
      seed_block = cipher.Encrypt(r);
      benchmark::DoNotOptimize(r);
    }
    best = std::min(best, ThreadCpuSeconds() - start);
  }
  benchmark::DoNotOptimize(seed_block);
  return best / blocks;
}

// Time of `seconds` spent while the process-wide generator made `blocks`
// blocks, as a multiple of what those blocks cost alone.
inline double RatioToRandomFloor(double seconds, std::uint64_t blocks, double seconds_per_block) {
  return seconds / (static_cast<double>(blocks) * seconds_per_block);
}
