// Three-key Triple-DES (encrypt with key 1, decrypt with key 2, encrypt with
// key 3) on single 8-byte blocks, the cipher of the random source. The keys
// are used as given: parity is neither checked nor fixed, weak keys are kept.
#pragma once

#include <cstdint>
#include <memory>

using DesBlock = std::uint64_t;  // 8 bytes in memory order

class TripleDes {
 public:
  // `key` points to 24 bytes: key 1, key 2, key 3.
  explicit TripleDes(const std::uint8_t* key);
  ~TripleDes();  // wipes the key schedules
  TripleDes(const TripleDes&) = delete;
  TripleDes& operator=(const TripleDes&) = delete;

  DesBlock Encrypt(DesBlock block) const;

 private:
  struct Schedules;
  std::unique_ptr<Schedules> m_schedules;
};
