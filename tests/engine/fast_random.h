// A fast random source of good statistical quality, for tests that draw a
// great many passwords: what they test is the generator's use of its
// source, not the source.
#pragma once

#include <cstdint>
#include <random>

#include "engine/random_source.h"

class FastRandom final : public RandomSource {
 public:
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override {
    return std::uniform_int_distribution<std::uint32_t>(lo, hi)(m_engine);
  }

 private:
  std::mt19937 m_engine{20260822};
};
