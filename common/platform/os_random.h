// The operating system's cryptographic random bytes, behind a small interface
// so that tests can seed the random source with bytes of their choosing.
#pragma once

#include <cstddef>

class EntropySource {
 public:
  virtual ~EntropySource() = default;
  // Fills `size` bytes at `out`. Throws std::runtime_error when the source
  // cannot be used at all ("CryptAcquireContext returns FALSE") or a read
  // fails ("CryptGenRandom").
  virtual void Fill(void* out, std::size_t size) = 0;
};

// The kernel's random source (getrandom(2)), one per process.
EntropySource& SystemEntropySource();
