// The number of strings a character rule accepts, for every length up to
// its maximum, by dynamic programming over (positions left, required sets
// met, run state), and the draw of one accepted string by those counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/character_rule.h"
#include "engine/random_source.h"

class RuleCounts {
 public:
  // Whether the table of `rule` stays within the memory the engine allows
  // itself (a few tens of megabytes): run states times required subsets
  // times lengths.
  static bool Fits(const CharacterRule& rule);

  // Counts for `rule` (which Fits), up to its maximum length. A rule with
  // symbols entered twice counts slot sequences.
  explicit RuleCounts(const CharacterRule& rule);

  // The number of accepted slot sequences of `length` symbols (0 above the
  // rule's maximum). Exact while below 2^64, then to the 64-bit precision
  // of long double.
  long double Accepted(std::uint32_t length) const;

  // Appends to `password` one accepted string of `length` symbols drawn by
  // the counts, so that each accepted slot sequence is equally likely to
  // within the precision of the counts. Accepted(length) must be above 0.
  void Draw(std::uint32_t length, RandomSource& random, std::string& password) const;

 private:
  struct Step {
    std::size_t state;
    std::uint32_t met;
  };
  // The state after the symbol of alphabet index `symbol`, or kNoState when
  // the symbol breaks a limit.
  std::size_t Next(std::size_t state, std::size_t symbol) const;
  long double& At(std::uint32_t left, std::size_t state, std::uint32_t met);
  long double At(std::uint32_t left, std::size_t state, std::uint32_t met) const;

  static constexpr std::size_t kNoState = ~std::size_t{0};

  CharacterRule m_rule;
  // Run states: 0 is the start; with limits, 1 + symbol * kinds + kind.
  // Without limits the start is the only state.
  std::vector<char> m_symbols;                  // the alphabet, with limits only
  std::vector<std::uint32_t> m_meets;           // per alphabet symbol
  std::vector<int> m_successor, m_predecessor;  // alphabet index or -1
  std::size_t m_kinds = 1;
  std::size_t m_states = 1;
  std::size_t m_subsets = 1;
  std::vector<long double> m_ways;  // completions from (left, state, met)
};
