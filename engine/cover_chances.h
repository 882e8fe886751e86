// The chance that random-character positions meet the required sets: a
// dynamic program over the subsets of sets met so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Chances that positions drawn from groups of shares `share` meet the
// required sets: after k draws, chance[met] for each subset `met` of the
// required sets that the draws have met so far.
class CoverChances {
 public:
  CoverChances(const std::vector<double>& share, const std::vector<std::uint32_t>& meets,
               std::size_t required_count)
      : m_share(share), m_meets(meets), m_chance(std::size_t{1} << required_count, 0.0) {
    m_chance[0] = 1.0;
  }

  void Draw() {
    std::vector<double> next(m_chance.size(), 0.0);
    for (std::uint32_t met = 0; met < m_chance.size(); ++met) {
      if (m_chance[met] == 0.0) continue;
      for (std::size_t g = 0; g < m_share.size(); ++g)
        next[met | m_meets[g]] += m_chance[met] * m_share[g];
    }
    m_chance = std::move(next);
  }

  // The chance that the draws so far have met every set of `sets`.
  double Covered(std::uint32_t sets) const {
    double sum = 0.0;
    for (std::uint32_t met = 0; met < m_chance.size(); ++met)
      if ((met & sets) == sets) sum += m_chance[met];
    return sum;
  }

 private:
  std::vector<double> m_share;
  std::vector<std::uint32_t> m_meets;
  std::vector<double> m_chance;
};
