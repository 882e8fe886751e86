// What the two generators of symbols (pronounceable and random-character)
// share: the working symbol lists they are prepared with, and the length of
// each password, drawn within the settings and checked once it is made.
#pragma once

#include <cstdint>
#include <variant>

#include "engine/generation_settings.h"
#include "engine/random_source.h"
#include "engine/symbol_lists.h"

// The working lists of a run and the mask they leave (sets that exclusion
// empties are cleared from it).
struct PreparedSymbols {
  SymbolLists lists;
  SymbolSetMask mask;
};

// The lists of the settings and `mask`, or why there are none: "Please
// select a symbol set" about the symbol sets when none is selected; about
// the excluded symbols, the required set that they empty, or that they
// empty every set.
std::variant<PreparedSymbols, ValidationError> PrepareSymbols(const GenerationSettings& settings,
                                                              SymbolSetMask mask);

// The lengths MinPassLen to MaxPassLen of valid settings.
class LengthRange {
 public:
  explicit LengthRange(const GenerationSettings& settings)
      : m_min(settings.MinPassLen), m_max(settings.MaxPassLen) {}

  std::uint32_t Min() const { return m_min; }
  std::uint32_t Max() const { return m_max; }
  // A length drawn uniformly, both ends included: every password draws its
  // own.
  std::uint32_t Draw(RandomSource& random) const { return random.Range(m_min, m_max); }
  // Throws std::runtime_error "Internal state error" when a generator made
  // a password of `made` symbols, outside the range.
  void Check(std::uint32_t made) const;

 private:
  std::uint32_t m_min;
  std::uint32_t m_max;
};
