// Every outcome of a generator with its exact chance, found by walking the
// tree of its random draws: each run replays the draws of one path and takes
// the first branch at every new draw; the next run moves on to the next
// branch of the deepest draw that has one left. A path that a test declares
// too deep is cut and its chance counted as lost; or, for a generator that after its first draw
// starts over from the same state until it succeeds, shared out among the outcomes that follow the
// same first draw, which gives their exact chances.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/random_source.h"

struct Outcomes {
  std::map<std::string, double> chance;  // of each outcome found
  double lost = 0;                       // chance of the paths cut

  // Entropy in bits of the outcomes found, their chances scaled to sum to 1.
  double Entropy() const {
    double found = 0, bits = 0;
    for (const auto& [outcome, p] : chance) found += p;
    for (const auto& [outcome, p] : chance) bits -= p / found * std::log2(p / found);
    return bits;
  }
};

class DrawTree final : public RandomSource {
 public:
  struct Cut {};  // thrown out of a run whose path is cut

  // `too_deep` is asked, before each draw, with the values of the path so
  // far; when it says yes, the path is cut there.
  explicit DrawTree(std::function<bool(const std::vector<std::uint32_t>&)> too_deep = {})
      : m_tooDeep(std::move(too_deep)) {}

  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override {
    if (m_tooDeep && m_tooDeep(m_values)) throw Cut{};
    if (m_depth == m_path.size()) {
      m_path.push_back({lo, std::uint64_t{hi} - lo + 1, 0});
    }
    const Draw& draw = m_path[m_depth++];
    const std::uint32_t value = draw.lo + draw.taken;
    m_chance /= draw.count;
    m_values.push_back(value);
    return value;
  }

  // Runs `run` (which draws from this tree and returns its outcome) on every
  // path of the tree; with `retried_after_first_draw`, cut paths count as
  // tried again from after the first draw.
  Outcomes Walk(const std::function<std::string(RandomSource&)>& run,
                bool retried_after_first_draw = false) {
    Outcomes outcomes;
    // Per value of the first draw: its chance, and those of the outcomes
    // found after it.
    std::map<std::uint32_t, std::pair<double, std::map<std::string, double>>> by_first;
    for (;;) {
      m_depth = 0;
      m_chance = 1;
      m_values.clear();
      try {
        const std::string outcome = run(*this);
        outcomes.chance[outcome] += m_chance;
        auto& [first_chance, found] = by_first[m_values.at(0)];
        first_chance = 1.0 / m_path[0].count;
        found[outcome] += m_chance;
      } catch (const Cut&) {
        outcomes.lost += m_chance;
      }
      m_path.resize(m_depth);  // draws past a cut are not part of the path
      while (!m_path.empty() && m_path.back().taken + 1 == m_path.back().count) m_path.pop_back();
      if (m_path.empty()) break;
      ++m_path.back().taken;
    }
    if (!retried_after_first_draw) return outcomes;
    Outcomes retried;
    for (const auto& [first, first_found] : by_first) {
      const auto& [first_chance, found] = first_found;
      double sum = 0;
      for (const auto& [outcome, p] : found) sum += p;
      for (const auto& [outcome, p] : found) retried.chance[outcome] += first_chance * p / sum;
    }
    return retried;
  }

 private:
  struct Draw {
    std::uint32_t lo;
    std::uint64_t count;  // of the values lo, lo + 1, ...
    std::uint64_t taken;
  };

  std::function<bool(const std::vector<std::uint32_t>&)> m_tooDeep;
  std::vector<Draw> m_path;
  std::size_t m_depth = 0;
  double m_chance = 1;
  std::vector<std::uint32_t> m_values;
};
