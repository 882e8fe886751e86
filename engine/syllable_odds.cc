// The syllable builder's odds, found by walking its attempts as a tree of
// accepted units. At each position the candidates are the carried unit (at
// most once, first) and then draws from UnitDrawTable until one is not
// broken; since the tries of an attempt are limited, every node of the tree
// carries the distribution of the tries used so far. An attempt ends in a
// syllable (kept, or refused for its vowel placement) or is broken; the
// attempts of one call form a chain over the carry-over they start from.
#include "engine/syllable_odds.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <utility>

#include "engine/syllable_rules.h"
#include "engine/unit_draw_table.h"

CarryIndex IndexOfCarry(const SyllableCarryOver& carry) {
  switch (carry.count) {
    case 1:
      return static_cast<CarryIndex>(1 + carry.unit);
    case 2:
      return static_cast<CarryIndex>(kCarryPairBase + carry.earlier * kUnitCount + carry.unit);
    default:
      return kNoCarry;
  }
}

SyllableCarryOver CarryOfIndex(CarryIndex index) {
  if (index == kNoCarry) return {};
  if (index < kCarryPairBase) return {1, static_cast<std::uint8_t>(index - 1), 0};
  const int pair = index - kCarryPairBase;
  return {2, static_cast<std::uint8_t>(pair % kUnitCount),
          static_cast<std::uint8_t>(pair / kUnitCount)};
}

namespace {

// Stop following a chain of attempts once what is left of it weighs less.
constexpr double kNegligible = 1e-30;

// What one attempt can end in, from the carry-over it starts with.
struct AttemptOdds {
  // Kept syllables: (units, carry left) -> chance.
  std::map<std::pair<std::string, CarryIndex>, double> syllables;
  // Failed attempts: the carry-over the next attempt starts from -> chance.
  std::unordered_map<CarryIndex, double> failures;
};

class AttemptWalk {
 public:
  AttemptWalk(std::uint32_t budget, CarryIndex start)
      : m_limit(4 * std::int64_t{budget} + 34), m_budget(budget), m_start(CarryOfIndex(start)) {}

  AttemptOdds Walk() {
    std::vector<double> tries(Slots(), 0.0);
    tries[0] = 1.0;
    std::uint8_t units[kMaxUnits] = {};
    std::int64_t left = m_budget;
    int n = 0, vowels = 0;
    if (m_start.count == 2) {
      units[0] = m_start.earlier;
      if (IsVowelUnit(units[0])) ++vowels;
      n = 1;
      left -= UnitNameLength(units[0]);
    }
    const int forced = m_start.count == 0 ? -1 : m_start.unit;
    Position(units, n, vowels, left, tries, forced);
    return std::move(m_odds);
  }

 private:
  // A syllable of a budget of at most kSteadyBudget characters has fewer
  // units than this.
  static constexpr int kMaxUnits = kSteadyBudget + 2;

  std::size_t Slots() const { return static_cast<std::size_t>(m_limit) + 1; }

  // The next attempt starts from the carry-over's units as they stand now,
  // with the count the call began with.
  CarryIndex NextStart(std::uint8_t unit, std::uint8_t earlier) const {
    return IndexOfCarry({m_start.count, unit, earlier});
  }

  void Fail(double chance, std::uint8_t unit, std::uint8_t earlier) {
    if (chance != 0.0) m_odds.failures[NextStart(unit, earlier)] += chance;
  }

  // Candidate `u` accepted with `chance` spread over the tries in `tries`.
  void Accept(std::uint8_t* units, int n, int vowels, std::int64_t left, std::uint8_t u,
              const CandidateVerdict& verdict, std::vector<double>& tries, double overflow) {
    // Accepted on a try past the limit: the attempt is broken, with any carry
    // it set left behind.
    std::uint8_t unit = m_start.unit, earlier = m_start.earlier;
    if (verdict.carry == 1) unit = u;
    if (verdict.carry == 2) unit = u, earlier = units[n - 1];
    Fail(overflow, unit, earlier);
    if (verdict.more) {
      units[n] = u;
      Position(units, n + 1, vowels + (CountsAsVowel(u, n) ? 1 : 0), left, tries, -1);
      return;
    }
    double chance = 0.0;
    for (double t : tries) chance += t;
    if (chance == 0.0) return;
    int last = n;
    if (verdict.carry == 0) units[n] = u;
    if (verdict.carry == 1) last = n - 1;
    if (verdict.carry == 2) last = n - 2;
    const std::span<const std::uint8_t> syllable(units, static_cast<std::size_t>(last) + 1);
    if (BadVowelPlacement(syllable)) {
      Fail(chance, unit, earlier);
      return;
    }
    CarryIndex carry_out = kNoCarry;
    if (verdict.carry != 0) carry_out = IndexOfCarry({verdict.carry, unit, earlier});
    m_odds.syllables[{std::string(syllable.begin(), syllable.end()), carry_out}] += chance;
  }

  // The candidates for position `n`, reached with the tries in `reached`;
  // `forced` is the carried unit tried first, or -1.
  void Position(std::uint8_t* units, int n, int vowels, std::int64_t left,
                const std::vector<double>& reached, int forced) {
    std::vector<double> before = reached;  // tries before the first draw
    if (forced >= 0) {
      const auto u = static_cast<std::uint8_t>(forced);
      const std::int64_t after = left - UnitNameLength(u);
      const CandidateVerdict verdict = JudgeCandidate(units, n, vowels, after, u);
      std::vector<double> shifted(Slots(), 0.0);
      double overflow = 0.0;
      for (std::size_t t = 0; t < Slots(); ++t) {
        if (t + 1 < Slots())
          shifted[t + 1] = reached[t];
        else
          overflow += reached[t];
      }
      if (!verdict.broken) {
        Accept(units, n, vowels, after, u, verdict, shifted, overflow);
        return;
      }
      Fail(overflow, m_start.unit, m_start.earlier);
      before = std::move(shifted);
    }

    CandidateVerdict verdicts[kUnitCount];
    double broken = 0.0;
    for (std::uint8_t u = 0; u < kUnitCount; ++u) {
      verdicts[u] = JudgeCandidate(units, n, vowels, left - UnitNameLength(u), u);
      if (verdicts[u].broken) broken += kUnitDrawCounts[u] / double{kUnitDrawSize};
    }
    // draws[s]: the chance that a draw is made with s tries used so far.
    std::vector<double> draws(Slots(), 0.0);
    for (std::size_t s = 0; s < Slots(); ++s)
      draws[s] = before[s] + (s > 0 ? broken * draws[s - 1] : 0.0);
    Fail(broken * draws.back(), m_start.unit, m_start.earlier);
    std::vector<double> tries(Slots());
    for (std::uint8_t u = 0; u < kUnitCount; ++u) {
      if (verdicts[u].broken) continue;
      const double q = kUnitDrawCounts[u] / double{kUnitDrawSize};
      tries[0] = 0.0;
      for (std::size_t s = 0; s + 1 < Slots(); ++s) tries[s + 1] = q * draws[s];
      Accept(units, n, vowels, left - UnitNameLength(u), u, verdicts[u], tries, q * draws.back());
    }
  }

  std::int64_t m_limit;
  std::uint32_t m_budget;
  SyllableCarryOver m_start;
  AttemptOdds m_odds;
};

// The attempts of one budget, walked once for each carry-over they start from.
class BudgetOdds {
 public:
  explicit BudgetOdds(std::uint32_t budget) : m_budget(budget) {}

  SyllableOdds Call(CarryIndex start) {
    // Attempts after the first start from the carry-over the one before left.
    const std::int64_t limit = 4 * std::int64_t{m_budget} + 34;
    std::map<std::pair<std::string, CarryIndex>, double> syllables;
    std::unordered_map<CarryIndex, double> starts{{start, 1.0}};
    double left = 1.0;
    for (std::int64_t attempt = 0; attempt + 1 < limit && left > kNegligible; ++attempt) {
      std::unordered_map<CarryIndex, double> next;
      for (const auto& [from, chance] : starts) {
        const AttemptOdds& odds = Attempt(from);
        for (const auto& [key, p] : odds.syllables) syllables[key] += chance * p;
        for (const auto& [to, p] : odds.failures) next[to] += chance * p;
      }
      starts = std::move(next);
      left = 0.0;
      for (const auto& [from, chance] : starts) left += chance;
    }
    SyllableOdds result;
    result.give_up = left;
    for (const auto& [key, p] : syllables) {
      SyllableOutcome outcome;
      outcome.units = key.first;
      for (char u : key.first) outcome.text += UnitTable[static_cast<std::uint8_t>(u)].name;
      outcome.carry_out = key.second;
      outcome.probability = p;
      result.outcomes.push_back(std::move(outcome));
    }
    std::sort(result.outcomes.begin(), result.outcomes.end(),
              [](const SyllableOutcome& a, const SyllableOutcome& b) { return a.text < b.text; });
    return result;
  }

 private:
  const AttemptOdds& Attempt(CarryIndex start) {
    auto found = m_attempts.find(start);
    if (found == m_attempts.end())
      found = m_attempts.emplace(start, AttemptWalk(m_budget, start).Walk()).first;
    return found->second;
  }

  std::uint32_t m_budget;
  std::unordered_map<CarryIndex, AttemptOdds> m_attempts;
};

struct OddsCache {
  std::mutex lock;
  std::map<std::uint32_t, std::unique_ptr<BudgetOdds>> budgets;
  std::map<std::pair<std::uint32_t, CarryIndex>, std::unique_ptr<SyllableOdds>> calls;
};

}  // namespace

const SyllableOdds& SyllableOddsFor(std::uint32_t budget, CarryIndex start) {
  static OddsCache cache;
  budget = std::clamp<std::uint32_t>(budget, 1, kSteadyBudget);
  const std::lock_guard<std::mutex> hold(cache.lock);
  std::unique_ptr<SyllableOdds>& call = cache.calls[{budget, start}];
  if (!call) {
    std::unique_ptr<BudgetOdds>& odds = cache.budgets[budget];
    if (!odds) odds = std::make_unique<BudgetOdds>(budget);
    call = std::make_unique<SyllableOdds>(odds->Call(start));
  }
  return *call;
}
