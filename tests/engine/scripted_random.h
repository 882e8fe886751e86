// A random source that hands out a fixed list of values, for tests that
// follow a generator's rules draw by draw.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random_source.h"

// A value outside the asked range or a draw past the end means the generator
// drew differently from the rule under test.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::uint32_t> values) : m_values(std::move(values)) {}
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override {
    if (m_next == m_values.size()) throw std::logic_error("scripted draws used up");
    const std::uint32_t v = m_values[m_next++];
    if (v < lo || v > hi)
      throw std::logic_error("scripted draw " + std::to_string(v) + " outside " +
                             std::to_string(lo) + ".." + std::to_string(hi));
    return v;
  }
  std::size_t unused() const { return m_values.size() - m_next; }

 private:
  std::vector<std::uint32_t> m_values;
  std::size_t m_next = 0;
};
