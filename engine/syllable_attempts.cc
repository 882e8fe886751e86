// The attempts of BuildSyllable as a dynamic program. A state holds what the
// candidate rules, the vowel-placement scan and the traits of the syllable
// read of the units so far, with two views of the traits: of all units so
// far, and of all but the last (a carried pair takes the last unit into the
// next syllable). Each state carries the chance of every number of tries
// used so far, since the tries of an attempt are limited; the numbers of
// tries past those that carry all but a negligible share of the chance are
// folded into the last one kept.
#include "engine/syllable_attempts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <ranges>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/in_parallel.h"
#include "engine/syllable_rules.h"
#include "engine/unit_draw_table.h"

namespace {

// Stop following a chain of attempts once what is left of it weighs less.
constexpr double kNegligible = 1e-30;
// Fold a state's chances of further tries into the last one kept once
// they weigh less than this share of its chance: far below what a double
// can tell apart, and they matter only by reaching the limit of tries.
constexpr double kNegligibleTries = 1e-20;

bool Vowel(std::uint8_t u) { return IsVowelUnit(u); }
bool Semivowel(std::uint8_t u) { return UnitHas(u, UNIT_SEMIVOWEL); }
bool Closing(std::uint8_t u) { return UnitHas(u, UNIT_CLOSING_VOWEL); }
std::uint8_t SecondClass(std::uint8_t u) { return Vowel(u) ? 2 : 1; }
bool Bit(std::uint64_t mask, std::uint8_t u) { return ((mask >> u) & 1) != 0; }

// The builder's state after some units of an attempt.
struct AttemptState {
  std::uint8_t n = 0;                // units so far, capped at 3
  std::uint8_t vowels = 0;           // as the builder counts them, capped at 2
  std::int8_t left = 0;              // characters of the budget left
  std::uint8_t p = 0, q = 0, r = 0;  // the last unit, the one before, the class of the third last
  bool semivowel_start = false;
  // The vowel-placement scan: a vowel seen (by its rule), a fault so far,
  // and whether a syllable ending at the last or the second last unit is
  // badly placed.
  bool scan_vowel = false, bad = false, bad_end1 = false, bad_end2 = false;
  std::uint8_t first = 0, second = 0;
  std::uint8_t plain_vowels = 0;  // IsVowel count, capped at 3
  bool hits_small = false, hits_capital = false, vowel_after_first = false;
  // The same of all units but the last.
  bool hits_small_minus = false, hits_capital_minus = false, vowel_after_first_minus = false;

  std::uint64_t Key() const {
    std::uint64_t k = 0;
    const auto put = [&k](std::uint64_t value, int bits) { k = (k << bits) | value; };
    put(n, 2), put(vowels, 2), put(static_cast<std::uint8_t>(left + 4), 7), put(p, 6), put(q, 6),
        put(r, 2), put(semivowel_start, 1), put(scan_vowel, 1), put(bad, 1), put(bad_end1, 1),
        put(bad_end2, 1), put(first, 6), put(second, 2), put(plain_vowels, 2), put(hits_small, 1),
        put(hits_capital, 1), put(vowel_after_first, 1), put(hits_small_minus, 1),
        put(hits_capital_minus, 1), put(vowel_after_first_minus, 1);
    return k;
  }
};

// The vowel-placement faults of BadVowelPlacement at index `i` = n, for
// candidate `u` after p and q; `closing_end` relaxes the rule for a closing
// vowel at the syllable's end.
bool PlacementFault(const AttemptState& s, int i, std::uint8_t u, bool closing_end) {
  const bool vowel = Vowel(u);
  if (i >= 1 && !Vowel(s.p) && vowel && s.scan_vowel && !(closing_end && Closing(u))) return true;
  if (i >= 2) {
    const bool v2 = Vowel(s.q), v1 = Vowel(s.p);
    if (!v2 && !v1 && !vowel) return true;
    if (v2 && v1 && vowel && !(s.semivowel_start && i == 2)) return true;
  }
  return false;
}

// `s` with unit `u` placed at index n (capped), the attempt going on.
AttemptState Placed(const AttemptState& s, std::uint8_t u, const ExcludedUnits& excluded) {
  AttemptState t = s;
  const int i = s.n;
  t.bad_end2 = s.bad_end1;
  t.bad_end1 = i == 0 ? false : (s.bad || PlacementFault(s, i, u, true));
  t.bad = s.bad || PlacementFault(s, i, u, false);
  if (Vowel(u) && !(i == 0 && Semivowel(u))) t.scan_vowel = true;
  if (CountsAsVowel(u, i)) t.vowels = static_cast<std::uint8_t>(std::min(2, s.vowels + 1));
  if (i == 0) t.semivowel_start = Semivowel(u), t.first = u;
  if (i == 1) t.second = SecondClass(u);
  t.r = i >= 2 ? UnitClass(s.q) : kClassNone;
  t.q = i >= 1 ? s.p : 0;
  t.p = u;
  t.left = static_cast<std::int8_t>(s.left - UnitNameLength(u));
  t.plain_vowels = static_cast<std::uint8_t>(std::min(3, s.plain_vowels + (Vowel(u) ? 1 : 0)));
  t.hits_small_minus = s.hits_small, t.hits_capital_minus = s.hits_capital;
  t.vowel_after_first_minus = s.vowel_after_first;
  t.hits_small = s.hits_small || Bit(excluded.small, u);
  t.hits_capital = s.hits_capital || Bit(excluded.capital, u);
  t.vowel_after_first = s.vowel_after_first || (i >= 1 && Vowel(u));
  t.n = static_cast<std::uint8_t>(std::min(3, i + 1));
  return t;
}

// The traits of a syllable made of all units of `s` (`drop` 0), or of all
// but the last (`drop` 1); and whether its vowels are placed badly.
SyllableTraits TraitsOf(const AttemptState& s, std::uint32_t budget, int drop, bool* bad) {
  SyllableTraits traits;
  traits.first = s.first;
  const bool all = drop == 0;
  const std::int64_t used = budget - s.left - (all ? 0 : UnitNameLength(s.p));
  traits.length = static_cast<std::uint8_t>(used);
  const bool at_least_two = all ? s.n >= 2 : s.n >= 3;
  traits.second = at_least_two ? s.second : 0;
  traits.last = all ? s.p : s.q;
  traits.before_last =
      all ? (s.n >= 2 ? UnitClass(s.q) : kClassNone) : (s.n >= 3 ? s.r : kClassNone);
  traits.hits_small = all ? s.hits_small : s.hits_small_minus;
  traits.hits_capital = all ? s.hits_capital : s.hits_capital_minus;
  const bool after_first = all ? s.vowel_after_first : s.vowel_after_first_minus;
  traits.no_real_vowel = !after_first && !(Vowel(s.first) && !Semivowel(s.first));
  const int vowels = all ? s.plain_vowels : s.plain_vowels - (Vowel(s.p) ? 1 : 0);
  traits.lone_final_e = vowels == 1 && Closing(traits.last);
  *bad = all ? s.bad_end1 : s.bad_end2;
  return traits;
}

AttemptState FreshState(std::uint32_t budget) {
  AttemptState s;
  s.left = static_cast<std::int8_t>(budget);
  return s;
}

// The state once a carried pair's first unit starts the syllable.
AttemptState PairStart(std::uint32_t budget, std::uint8_t earlier, const ExcludedUnits& excluded) {
  AttemptState s = Placed(FreshState(budget), earlier, excluded);
  // The carried unit counts as a vowel by IsVowel alone.
  s.vowels = Vowel(earlier) ? 1 : 0;
  return s;
}

// Units that can be the first of a carried pair.
constexpr std::array<bool, kUnitCount> kLeadsCarriedPair = [] {
  std::array<bool, kUnitCount> leads{};
  for (std::size_t p = 0; p < kUnitCount; ++p)
    for (std::size_t u = 0; u < kUnitCount; ++u)
      if (PairTable[p][u] & PAIR_MUST_START) leads[p] = true;
  return leads;
}();

// Holds a walk to one unit sequence: which placed units and which endings
// are followed.
struct Target {
  std::span<const std::uint8_t> units;
  bool active = false;
};

// One attempt of BuildSyllable from a carry-over, over all unit sequences
// or held to a target.
class AttemptWalk {
 public:
  AttemptWalk(std::uint32_t budget, CarryIndex start, const ExcludedUnits& excluded, Target target)
      : m_budget(budget),
        m_limit(4 * std::int64_t{budget} + 34),
        m_start(CarryOfIndex(start)),
        m_excluded(excluded),
        m_target(target) {}

  // Kept syllables by traits key, and failed attempts by the carry-over the
  // next attempt starts from.
  std::unordered_map<std::uint64_t, double> kept;
  std::unordered_map<CarryIndex, double> failed;

  struct Entry {
    AttemptState state;
    std::vector<double> tries;
  };
  using Level = std::unordered_map<std::uint64_t, Entry>;

  void Walk() {
    AttemptState s = FreshState(m_budget);
    int index = 0;
    if (m_start.count == 2) {
      if (m_target.active && m_target.units[0] != m_start.earlier) return;
      s = PairStart(m_budget, m_start.earlier, m_excluded);
      index = 1;
    }
    WalkFrom(s, index, TriesUsed(0), m_start.count == 0 ? -1 : m_start.unit);
  }

  // The walk from `s` at exact index `index`, reached with `tries`.
  void WalkFrom(const AttemptState& s, int index, const std::vector<double>& tries, int forced) {
    // levels[i]: the states with i units placed, by key.
    std::vector<Level> levels(m_budget + 4);
    Position(s, index, tries, forced, levels[static_cast<std::size_t>(index) + 1]);
    for (std::size_t level = static_cast<std::size_t>(index) + 1; level + 1 < levels.size();
         ++level) {
      for (auto& [key, entry] : levels[level])
        Position(entry.state, static_cast<int>(level), entry.tries, -1, levels[level + 1]);
      levels[level].clear();
    }
  }

  // All the chance on `used` tries.
  std::vector<double> TriesUsed(std::size_t used) const {
    std::vector<double> tries(used + 1, 0.0);
    tries[used] = 1.0;
    return tries;
  }

 private:
  // Tries from none to the limit; a chance of tries holds the first ones.
  std::size_t Slots() const { return static_cast<std::size_t>(m_limit) + 1; }
  double AtLimit(const std::vector<double>& tries) const {
    return tries.size() == Slots() ? tries.back() : 0.0;
  }

  void Fail(double chance, std::uint8_t unit, std::uint8_t earlier) {
    if (m_target.active || chance == 0.0) return;
    failed[IndexOfCarry({m_start.count, unit, earlier})] += chance;
  }

  // Whether a placed unit at exact index `index` can lead to the target.
  bool Follows(int index, std::uint8_t u) const {
    if (!m_target.active) return true;
    const auto size = static_cast<int>(m_target.units.size());
    if (index < size) return m_target.units[static_cast<std::size_t>(index)] == u;
    return index == size && kLeadsCarriedPair[u];  // the unit a carried pair may take along
  }

  // Whether a syllable of `units` units is the target's length.
  bool Wanted(int units) const {
    return !m_target.active || units == static_cast<int>(m_target.units.size());
  }

  // Candidate `u` accepted at exact index `index` on the try after one
  // drawn with chance `draws[t]` at t tries used, times `q`; `below_limit`
  // is the sum of draws[t] for t under the limit.
  void Accept(const AttemptState& s, int index, std::uint8_t u, const CandidateVerdict& verdict,
              const std::vector<double>& draws, double q, double below_limit, Level& next) {
    std::uint8_t unit = m_start.unit, earlier = m_start.earlier;
    if (verdict.carry == 1) unit = u;
    if (verdict.carry == 2) unit = u, earlier = s.p;
    // Accepted on a try past the limit: the attempt is broken, with any carry
    // it set left behind.
    Fail(q * AtLimit(draws), unit, earlier);
    if (verdict.more) {
      if (!Follows(index, u)) return;
      const AttemptState t = Placed(s, u, m_excluded);
      auto [it, fresh] = next.try_emplace(t.Key());
      if (fresh) it->second.state = t;
      std::vector<double>& tries = it->second.tries;
      const std::size_t size = std::min(draws.size() + 1, Slots());
      if (tries.size() < size) tries.resize(size, 0.0);
      for (std::size_t k = 0; k + 1 < size; ++k) tries[k + 1] += q * draws[k];
      return;
    }
    const double chance = q * below_limit;
    if (chance == 0.0) return;
    bool bad = false;
    SyllableTraits traits;
    if (verdict.carry == 0) {
      if (!Follows(index, u) || !Wanted(index + 1)) return;
      traits = TraitsOf(Placed(s, u, m_excluded), m_budget, 0, &bad);
    } else if (verdict.carry == 1) {
      if (!Wanted(index)) return;
      traits = TraitsOf(s, m_budget, 0, &bad);
    } else {
      if (!Wanted(index - 1)) return;
      traits = TraitsOf(s, m_budget, 1, &bad);
    }
    if (bad) {
      Fail(chance, unit, earlier);
      return;
    }
    traits.carry_out = verdict.carry == 0 ? kNoCarry : IndexOfCarry({verdict.carry, unit, earlier});
    kept[traits.Key()] += chance;
  }

  double BelowLimit(const std::vector<double>& draws) const {
    double sum = 0.0;
    for (std::size_t t = 0; t < draws.size() && t + 1 < Slots(); ++t) sum += draws[t];
    return sum;
  }

  // The candidates for exact index `index`, reached with `reached` tries;
  // `forced` is the carried unit tried first, or -1.
  void Position(const AttemptState& s, int index, const std::vector<double>& reached, int forced,
                Level& next) {
    std::uint8_t units[3] = {};
    const int n = s.n;
    if (n == 1) units[0] = s.p;
    if (n == 2) units[0] = s.q, units[1] = s.p;
    // JudgeCandidate reads the first unit only at index 2.
    if (n == 3) units[1] = s.q, units[2] = s.p;
    const std::vector<double>* before = &reached;
    if (forced >= 0) {
      const auto u = static_cast<std::uint8_t>(forced);
      const CandidateVerdict verdict =
          JudgeCandidate(units, n, s.vowels, s.left - UnitNameLength(u), u);
      if (!verdict.broken) {
        Accept(s, index, u, verdict, reached, 1.0, BelowLimit(reached), next);
        return;
      }
      Fail(AtLimit(reached), m_start.unit, m_start.earlier);
      m_shifted.assign(std::min(reached.size() + 1, Slots()), 0.0);
      for (std::size_t t = 0; t + 1 < m_shifted.size(); ++t) m_shifted[t + 1] = reached[t];
      before = &m_shifted;
    }
    CandidateVerdict verdicts[kUnitCount];
    double broken = 0.0;
    for (std::uint8_t u = 0; u < kUnitCount; ++u) {
      verdicts[u] = JudgeCandidate(units, n, s.vowels, s.left - UnitNameLength(u), u);
      if (verdicts[u].broken) broken += kUnitDrawCounts[u] / double{kUnitDrawSize};
    }
    // draws[t]: the chance that a draw is made with t tries used so far.
    // Past the tries of `before` they fall by `broken` a try: once what is
    // left is negligible, it is folded into the last one.
    std::vector<double>& draws = m_draws;
    draws.clear();
    double sum = 0.0;
    for (std::size_t t = 0; t < Slots(); ++t) {
      const double draw =
          (t < before->size() ? (*before)[t] : 0.0) + (t > 0 ? broken * draws[t - 1] : 0.0);
      draws.push_back(draw);
      sum += draw;
      if (t + 1 < before->size() || broken >= 1.0) continue;
      const double rest = draw * broken / (1.0 - broken);
      if (rest <= kNegligibleTries * sum) {
        draws.back() += rest;
        break;
      }
    }
    Fail(broken * AtLimit(draws), m_start.unit, m_start.earlier);
    const double below_limit = BelowLimit(draws);
    for (std::uint8_t u = 0; u < kUnitCount; ++u) {
      if (verdicts[u].broken) continue;
      if (m_target.active && verdicts[u].more && !Follows(index, u)) continue;
      const double q = kUnitDrawCounts[u] / double{kUnitDrawSize};
      Accept(s, index, u, verdicts[u], draws, q, below_limit, next);
    }
  }

  std::uint32_t m_budget;
  std::int64_t m_limit;
  SyllableCarryOver m_start;
  ExcludedUnits m_excluded;
  Target m_target;
  std::vector<double> m_shifted, m_draws;  // scratch of Position
};

// The numbered traits one thread sums at a time.
constexpr std::size_t kTraitsChunk = 1 << 14;

// One attempt's outcomes from a carry-over: kept syllables by their number
// among the budget's traits (sorted), failures by the carry-over they leave.
struct AttemptOdds {
  std::vector<std::pair<std::uint32_t, double>> kept;
  std::unordered_map<CarryIndex, double> failed;
};

// The attempts of one budget, walked once for each carry-over they start
// from, with the traits their syllables have numbered densely.
struct BudgetAttempts {
  std::map<CarryIndex, AttemptOdds> from;
  std::unordered_map<std::uint64_t, std::uint32_t> number;
  std::vector<std::uint64_t> keys;

  // Walks the attempts from `start` and from every carry-over that failed
  // attempts or kept syllables lead to (the next call's start), a round of
  // new carry-overs at a time.
  void WalkClosure(CarryIndex start, std::uint32_t budget, const ExcludedUnits& excluded) {
    std::vector<CarryIndex> fresh;
    if (!from.contains(start)) fresh.push_back(start);
    while (!fresh.empty()) {
      std::vector<std::unique_ptr<AttemptWalk>> walks(fresh.size());
      InParallel(fresh.size(), [&](std::size_t i) {
        walks[i] = std::make_unique<AttemptWalk>(budget, fresh[i], excluded, Target{});
        walks[i]->Walk();
      });
      std::set<CarryIndex> next;
      for (std::size_t i = 0; i < fresh.size(); ++i) {
        AttemptOdds odds;
        odds.kept.reserve(walks[i]->kept.size());
        for (const auto& [key, p] : walks[i]->kept) {
          const auto [it, added] = number.try_emplace(key, static_cast<std::uint32_t>(keys.size()));
          if (added) keys.push_back(key);
          const CarryIndex carry_out = SyllableTraits::OfKey(key).carry_out;
          if (!from.contains(carry_out)) next.insert(carry_out);
          odds.kept.emplace_back(it->second, p);
        }
        std::sort(odds.kept.begin(), odds.kept.end());
        odds.failed = std::move(walks[i]->failed);
        walks[i].reset();
        for (const auto& [to, p] : odds.failed)
          if (!from.contains(to)) next.insert(to);
        from.emplace(fresh[i], std::move(odds));
      }
      for (CarryIndex to : from | std::views::keys) next.erase(to);
      fresh.assign(next.begin(), next.end());
    }
    // The numbers in the order of their keys, so that a call's outcomes
    // come sorted.
    if (by_key.size() != keys.size()) {
      by_key.resize(keys.size());
      std::iota(by_key.begin(), by_key.end(), 0u);
      std::sort(by_key.begin(), by_key.end(),
                [this](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    }
  }
  std::vector<std::uint32_t> by_key;
};

SyllableCallOdds CallOdds(std::uint32_t budget, CarryIndex start, const ExcludedUnits& excluded,
                          BudgetAttempts& attempts) {
  const std::int64_t limit = 4 * std::int64_t{budget} + 34;
  attempts.WalkClosure(start, budget, excluded);
  // The carry-overs the attempts can start from, numbered densely, and the
  // chance that a failed attempt from one leads to another.
  std::vector<CarryIndex> carries{start};
  std::unordered_map<CarryIndex, std::size_t> number{{start, 0}};
  std::vector<std::vector<std::pair<std::size_t, double>>> fails;
  for (std::size_t i = 0; i < carries.size(); ++i) {
    fails.emplace_back();
    for (const auto& [to, p] : attempts.from.at(carries[i]).failed) {
      const auto [it, fresh] = number.try_emplace(to, carries.size());
      if (fresh) carries.push_back(to);
      fails[i].emplace_back(it->second, p);
    }
  }
  const std::size_t m = carries.size();
  std::vector<double> starts(m, 0.0), all_starts(m, 0.0);
  std::vector<char> started(m, 0);
  starts[0] = 1.0;
  double left = 1.0;
  for (std::int64_t attempt = 0; attempt + 1 < limit && left > kNegligible; ++attempt) {
    std::vector<double> next(m, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
      if (starts[i] == 0.0 && !(attempt == 0 && i == 0)) continue;
      all_starts[i] += starts[i], started[i] = 1;
      for (const auto& [to, p] : fails[i]) next[to] += starts[i] * p;
    }
    starts = std::move(next);
    left = 0.0;
    for (double chance : starts) left += chance;
  }
  // Each start's syllables, weighed by how often an attempt starts there.
  // Each thread sums a range of the numbered traits.
  const std::size_t count = attempts.keys.size();
  std::vector<double> kept(count, 0.0);
  std::vector<char> reached(count, 0);
  InParallel((count + kTraitsChunk - 1) / kTraitsChunk, [&](std::size_t chunk) {
    const auto first = static_cast<std::uint32_t>(chunk * kTraitsChunk);
    const auto last = static_cast<std::uint32_t>(std::min(count, (chunk + 1) * kTraitsChunk));
    for (std::size_t i = 0; i < m; ++i) {
      if (!started[i]) continue;
      const double chance = all_starts[i];
      const auto& list = attempts.from.at(carries[i]).kept;
      auto it =
          std::lower_bound(list.begin(), list.end(), first,
                           [](const auto& entry, std::uint32_t n) { return entry.first < n; });
      for (; it != list.end() && it->first < last; ++it)
        kept[it->first] += chance * it->second, reached[it->first] = 1;
    }
  });
  SyllableCallOdds odds;
  odds.give_up = left;
  for (std::uint32_t number : attempts.by_key)
    if (reached[number])
      odds.outcomes.emplace_back(SyllableTraits::OfKey(attempts.keys[number]), kept[number]);
  for (std::size_t i = 0; i < m; ++i)
    if (started[i]) odds.attempt_starts.emplace_back(carries[i], all_starts[i]);
  std::sort(odds.attempt_starts.begin(), odds.attempt_starts.end());
  return odds;
}

struct CallCache {
  std::mutex lock;
  std::map<std::pair<std::uint32_t, ExcludedUnits>, BudgetAttempts> attempts;
  std::map<std::tuple<std::uint32_t, CarryIndex, ExcludedUnits>, std::unique_ptr<SyllableCallOdds>>
      calls;
};

}  // namespace

std::uint8_t UnitClass(std::uint8_t unit) {
  if (!Vowel(unit)) return kClassConsonant;
  return Semivowel(unit) ? kClassNone : kClassVowel;
}

SyllableTraits TraitsOfUnits(std::span<const std::uint8_t> units, const ExcludedUnits& excluded,
                             CarryIndex carry_out) {
  SyllableTraits t;
  for (std::uint8_t u : units) t.length = static_cast<std::uint8_t>(t.length + UnitNameLength(u));
  t.first = units[0];
  t.second = units.size() < 2 ? 0 : SecondClass(units[1]);
  t.last = units.back();
  t.before_last = units.size() < 2 ? kClassNone : UnitClass(units[units.size() - 2]);
  int vowels = 0, real = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    t.hits_small = t.hits_small || Bit(excluded.small, units[i]);
    t.hits_capital = t.hits_capital || Bit(excluded.capital, units[i]);
    if (!Vowel(units[i])) continue;
    ++vowels;
    if (!(i == 0 && Semivowel(units[i]))) ++real;
  }
  t.no_real_vowel = vowels <= 1 && real == 0;
  t.lone_final_e = vowels == 1 && Closing(units.back());
  t.carry_out = carry_out;
  return t;
}

std::uint64_t SyllableTraits::Key() const {
  std::uint64_t k = 0;
  const auto put = [&k](std::uint64_t value, int bits) { k = (k << bits) | value; };
  put(length, 8), put(first, 6), put(second, 2), put(last, 6), put(before_last, 2),
      put(hits_small, 1), put(hits_capital, 1), put(no_real_vowel, 1), put(lone_final_e, 1),
      put(carry_out, 11);
  return k;
}

SyllableTraits SyllableTraits::OfKey(std::uint64_t k) {
  const auto take = [&k](int bits) {
    const std::uint64_t value = k & ((std::uint64_t{1} << bits) - 1);
    k >>= bits;
    return value;
  };
  SyllableTraits t;
  t.carry_out = static_cast<CarryIndex>(take(11));
  t.lone_final_e = take(1) != 0;
  t.no_real_vowel = take(1) != 0;
  t.hits_capital = take(1) != 0;
  t.hits_small = take(1) != 0;
  t.before_last = static_cast<std::uint8_t>(take(2));
  t.last = static_cast<std::uint8_t>(take(6));
  t.second = static_cast<std::uint8_t>(take(2));
  t.first = static_cast<std::uint8_t>(take(6));
  t.length = static_cast<std::uint8_t>(take(8));
  return t;
}

const SyllableCallOdds& SyllableCallOddsFor(std::uint32_t budget, CarryIndex start,
                                            const ExcludedUnits& excluded) {
  static CallCache cache;
  budget = std::clamp<std::uint32_t>(budget, 1, kSteadyBudget);
  const std::lock_guard<std::mutex> hold(cache.lock);
  std::unique_ptr<SyllableCallOdds>& call = cache.calls[{budget, start, excluded}];
  if (!call)
    call = std::make_unique<SyllableCallOdds>(
        CallOdds(budget, start, excluded, cache.attempts[{budget, excluded}]));
  return *call;
}

std::vector<std::vector<std::pair<CarryIndex, double>>> AttemptChances(
    std::uint32_t budget, std::span<const CarryIndex> starts, std::span<const std::uint8_t> units) {
  budget = std::clamp<std::uint32_t>(budget, 1, kSteadyBudget);
  const Target target{units, true};
  const auto kept_by_carry = [](const AttemptWalk& walk) {
    std::vector<std::pair<CarryIndex, double>> out;
    for (const auto& [key, p] : walk.kept)
      out.emplace_back(SyllableTraits::OfKey(key).carry_out, p);
    std::sort(out.begin(), out.end());
    return out;
  };
  // A carried unit that the first try breaks leaves the attempt as it is
  // without one, one try on; such starts share their walk.
  std::map<int, std::vector<std::pair<CarryIndex, double>>> shared;
  std::vector<std::vector<std::pair<CarryIndex, double>>> chances;
  for (CarryIndex start : starts) {
    const SyllableCarryOver carry = CarryOfIndex(start);
    int shared_key = INT_MIN;
    AttemptState entry = FreshState(budget);
    int index = 0;
    if (carry.count == 2) {
      if (carry.earlier != units[0]) {
        chances.emplace_back();
        continue;
      }
      entry = PairStart(budget, carry.earlier, {});
      index = 1;
    }
    if (carry.count != 0) {
      const std::uint8_t before[1] = {carry.earlier};
      const CandidateVerdict verdict = JudgeCandidate(
          before, index, entry.vowels, entry.left - UnitNameLength(carry.unit), carry.unit);
      if (verdict.broken) shared_key = carry.count == 2 ? carry.earlier : -1;
    }
    AttemptWalk walk(budget, start, {}, target);
    if (shared_key == INT_MIN) {
      walk.Walk();
      chances.push_back(kept_by_carry(walk));
      continue;
    }
    auto found = shared.find(shared_key);
    if (found == shared.end()) {
      walk.WalkFrom(entry, index, walk.TriesUsed(1), -1);
      found = shared.emplace(shared_key, kept_by_carry(walk)).first;
    }
    chances.push_back(found->second);
  }
  return chances;
}

std::vector<std::pair<CarryIndex, double>> SyllableChance(std::uint32_t budget, CarryIndex start,
                                                          std::span<const std::uint8_t> units) {
  budget = std::clamp<std::uint32_t>(budget, 1, kSteadyBudget);
  const SyllableCallOdds& call = SyllableCallOddsFor(budget, start, {});
  std::vector<CarryIndex> starts;
  for (const auto& [from, weight] : call.attempt_starts) starts.push_back(from);
  const auto chances = AttemptChances(budget, starts, units);
  std::map<CarryIndex, double> out;
  for (std::size_t i = 0; i < starts.size(); ++i)
    for (const auto& [carry, p] : chances[i]) out[carry] += call.attempt_starts[i].second * p;
  return {out.begin(), out.end()};
}
