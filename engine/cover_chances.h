// The chance that random-character positions cover the required symbol
// sets: a dynamic program over the subsets of sets met so far.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/random_characters.h"

// Draw classes of a random-character position: the sets of kDrawOrder, then
// the include list.
enum DrawClass { kInclude = kDrawOrder.size(), kClassCount };

// Chances that positions drawn from slots of class shares `share` cover the
// required classes: after k draws, chance[state] for each subset `state` of
// the required classes that the draws have met so far.
class CoverChances {
 public:
  CoverChances(const std::array<double, kClassCount>& share, unsigned required)
      : m_share(share), m_required(required), m_chance(std::size_t{1} << kClassCount, 0.0) {
    m_chance[0] = 1.0;
  }

  void Draw() {
    std::vector<double> next(m_chance.size(), 0.0);
    for (unsigned state = 0; state < m_chance.size(); ++state) {
      if (m_chance[state] == 0.0) continue;
      for (int c = 0; c < kClassCount; ++c)
        next[state | (m_required & (1u << c))] += m_chance[state] * m_share[c];
    }
    m_chance = std::move(next);
  }

  // The chance that the draws so far have met every class of `classes`.
  double Covered(unsigned classes) const {
    double sum = 0.0;
    for (unsigned state = 0; state < m_chance.size(); ++state)
      if ((state & classes) == classes) sum += m_chance[state];
    return sum;
  }

 private:
  std::array<double, kClassCount> m_share;
  unsigned m_required;
  std::vector<double> m_chance;
};
