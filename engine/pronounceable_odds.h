// The exact chance that the pronounceable generator makes a given password,
// summed over every way it can arise: every split into syllables, numerals,
// special and include symbols, every split of a syllable's letters into
// units, syllables the builder or the password rules throw away, restarts
// of the whole password, and the syllable carry-over at the start of a
// password taken at its long-run distribution over passwords. The one-second
// limit of a password call is left out.
//
// With c the carry-over at the start of a try at a password of length L,
// P(x | c) = D(x | c) + sum_c' R(c, c') P(x | c'): D is the chance of making
// x without a restart, R the chance of a restart that leaves c'. The
// restarts and the carry-over a password leaves are found by a forward pass
// over all tries (characters so far, draws so far, required sets still
// missing, the last two units of the draft, the carry-over), D by the same
// pass held to the password's text.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/symbol_lists.h"

class PronounceableOdds {
 public:
  // Lengths drawn uniformly from `min_length` to `max_length`; `mask` and
  // `lists` as GeneratePronounceable takes them, with a letter set in use.
  PronounceableOdds(const SymbolLists& lists, SymbolSetMask mask, std::uint32_t min_length,
                    std::uint32_t max_length);
  ~PronounceableOdds();
  PronounceableOdds(PronounceableOdds&&) noexcept;

  // The chance of `password`, 0 for a password the settings cannot give.
  // Thread-safe.
  double Chance(std::string_view password) const;
  // -log2 Chance(password).
  double OwnBits(std::string_view password) const;

  // The generator's entropy, the mean of OwnBits over its passwords,
  // estimated from passwords it makes with a random source of its own,
  // drawn until the standard error is below `target_error` bits. No
  // estimate (0 samples) when the generator makes nothing.
  struct Estimate {
    double bits = 0.0;
    double standard_error = 0.0;
    std::uint64_t samples = 0;
  };
  Estimate EstimateEntropy(double target_error = 0.1) const;

 private:
  struct Model;
  std::unique_ptr<Model> m_model;
};
