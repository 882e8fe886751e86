// A random source of a seeded engine, for statistical tests that must give
// the same draws on every run.
#pragma once

#include <cstdint>
#include <random>

#include "engine/random_source.h"

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override {
    return std::uniform_int_distribution<std::uint32_t>(lo, hi)(m_engine);
  }

 private:
  std::mt19937_64 m_engine;
};
