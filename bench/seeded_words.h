// Reproducible data for the benchmarks: a 64-bit mixer and words drawn from
// it, so that a word can be written again from its number without keeping it.
#pragma once

#include <cstdint>
#include <string>

inline std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
  return x ^ (x >> 31);
}

// Appends word number i: 6 to 12 letters and digits drawn from a generator
// seeded with i.
inline void AppendSeededWord(std::uint64_t i, std::string& text) {
  constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t state = SplitMix(i);
  const int length = 6 + static_cast<int>(state % 7);
  for (int c = 0; c < length; ++c) {
    state = SplitMix(state);
    text += kAlphabet[state % 36];
  }
}
