// CCryptoRND, the engine's cryptographic random byte generator: Triple-DES
// in an X9.17-style chain over the time of day, keyed once from the system's
// random bytes and state through SHA-1, with a continuity test on every block.
// Not thread-safe: a generator, like the process-wide one, serves one thread.
#pragma once

#include <cstdint>
#include <optional>

#include "common/platform/os_random.h"
#include "common/platform/system_clock.h"
#include "common/platform/system_state.h"
#include "engine/triple_des.h"

// The sources a generator is seeded and driven from, and the 32-bit counter
// that seeding keeps: filled from the entropy source at the first seeding,
// then advanced by one for every seeding.
class SeedContext {
 public:
  SeedContext(EntropySource& entropy, FileTimeClock& clock, SystemState& system)
      : entropy(entropy), clock(clock), system(system) {}

  // The counter after adding 1 to it; the first call fills it first (and
  // throws what the entropy source throws, leaving it unfilled).
  std::uint32_t NextCounter();

  EntropySource& entropy;
  FileTimeClock& clock;
  SystemState& system;

 private:
  bool m_counterFilled = false;
  std::uint32_t m_counter = 0;
};

// The real sources: getrandom(2), the real-time clock, the running process.
SeedContext& ProcessSeedContext();

class CCryptoRND {
 public:
  // Seeds the generator and makes (and discards) its first block.
  explicit CCryptoRND(SeedContext& context);
  ~CCryptoRND();  // wipes seed, blocks and key schedules
  CCryptoRND(const CCryptoRND&) = delete;
  CCryptoRND& operator=(const CCryptoRND&) = delete;

  // The next byte of the stream: the bytes of each block from its last to its
  // first, a new block when the current one is used up.
  std::uint8_t NextByte();

  // A uniform integer in lo..hi (lo <= hi) by rejection sampling: each try
  // takes as many bytes as hi - lo has significant bytes (none for a single
  // value) and keeps the low bits that hi - lo spans.
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi);

  // Blocks made since construction, the discarded first one included.
  std::uint64_t BlocksMade() const { return m_blocksMade; }

 protected:
  // Called when a block repeats the first or the previous one; throws
  // std::runtime_error "CCryptoRND: Internal test failed!".
  virtual void OnTestFailure();

 private:
  void Reseed();
  void NextBlock();

  SeedContext& m_context;
  std::optional<TripleDes> m_cipher;  // keys 1 to 3 of the seed, expanded
  DesBlock m_seedBlock = 0;           // V: bytes 24 to 31 of the seed, then chained
  bool m_started = false;
  DesBlock m_first = 0;
  DesBlock m_previous = 0;
  DesBlock m_current = 0;
  int m_bytesLeft = 0;
  std::uint64_t m_blocksMade = 0;
};

// Blocks made so far by the process-wide generator behind RandomRange
// (constructing it when needed); lets a benchmark relate a run to the random
// bytes it consumed.
std::uint64_t ProcessRandomBlocks();
