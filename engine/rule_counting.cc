/*
 * Counts the symbol sequences a CharacterRule accepts and draws one of them in proportion to those
 * counts. The constructor fills a table from zero positions left upwards, each entry being the
 * number of ways to finish from a run state and a set of met requirements. Draw walks the same
 * table from the full length down and weighs each choice by the completions it leaves, so a
 * finished string never has to be rejected. Fits is to be asked before construction, because it is
 * what bounds the table.
 */
#include "engine/rule_counting.h"

#include <algorithm>
#include <cmath>

#include "common/support/internal_error.h"

namespace {

// Entries of the table the engine allows itself: 2^22 long doubles, 64 MB.
constexpr std::size_t kMaxTableEntries = std::size_t{1} << 22;

// The neighbour of `c` by `step` within a-z, A-Z or 0-9, or 0.
char Neighbour(char c, int step) {
  for (const auto& [first, last] : {std::pair{'a', 'z'}, std::pair{'A', 'Z'}, std::pair{'0', '9'}})
    if (c >= first && c <= last) {
      // The ranges do not wrap: the step after 'z', 'Z' or '9' gives 0, which the constructor
      // turns into the index -1.
      const int n = c + step;
      return n >= first && n <= last ? static_cast<char>(n) : '\0';
    }
  return '\0';
}

// A limit shapes the counts only when a run can reach past it.
bool Tracked(std::uint32_t limit, const CharacterRule& rule) {
  return limit != 0 && limit < rule.max_length;
}

// The kinds of one symbol are laid out as kind 0 for a symbol that continues no run, then the
// repeat runs, the ascending runs and the descending runs. Next depends on this order. With
// tracked limits of 2 repeats and 3 in sequence, Count is 1 + 1 + 2 * 2 = 6.
struct Kinds {
  std::size_t repeat;      // run states of 2 .. max_repeating identical symbols
  std::size_t sequential;  // run states of 2 .. max_sequential per direction
  std::size_t Count() const { return 1 + repeat + 2 * sequential; }
};

Kinds KindsOf(const CharacterRule& rule) {
  return {Tracked(rule.max_repeating, rule) ? rule.max_repeating - 1 : 0,
          Tracked(rule.max_sequential, rule) ? rule.max_sequential - 1 : 0};
}

bool TracksRuns(const CharacterRule& rule) {
  return Tracked(rule.max_repeating, rule) || Tracked(rule.max_sequential, rule);
}

// This has to agree with the m_states the constructor works out, or Fits would judge a table of
// another size.
std::size_t StateCount(const CharacterRule& rule) {
  return TracksRuns(rule) ? 1 + rule.SlotCount() * KindsOf(rule).Count() : 1;
}

// A uniform fraction in [0, 1) of 64 random bits.
long double UniformFraction(RandomSource& random) {
  // The two draws happen in the order written, so a fixed source gives its first value to the high
  // half.
  const std::uint64_t high = random.Range(0, 0xFFFFFFFFu), low = random.Range(0, 0xFFFFFFFFu);
  return std::ldexp(static_cast<long double>((high << 32) | low), -64);
}

}  // namespace

bool RuleCounts::Fits(const CharacterRule& rule) {
  const std::size_t subsets = std::size_t{1} << rule.required_count;
  // Length 0 has a row too, hence the + 1. Without limits and with 4 required sets there are 16
  // entries per length, which fit up to 2^18 rows.
  return StateCount(rule) * subsets <= kMaxTableEntries / (rule.max_length + 1);
}

RuleCounts::RuleCounts(const CharacterRule& rule)
    : m_rule(rule), m_subsets(std::size_t{1} << rule.required_count) {
  if (TracksRuns(rule)) {
    for (const CharacterGroup& group : rule.groups)
      for (const std::string& symbol : group.symbols) {
        // Runs are followed by single characters and their neighbours, so a longer symbol cannot
        // be given a run state.
        if (symbol.size() != 1) raise_internal_error(__FILE__, __LINE__);
        m_symbols.push_back(symbol[0]);
        m_meets.push_back(group.meets);
      }
    const auto index_of = [&](char c) -> int {
      if (c == '\0') return -1;
      const auto at = std::find(m_symbols.begin(), m_symbols.end(), c);
      return at == m_symbols.end() ? -1 : static_cast<int>(at - m_symbols.begin());
    };
    for (char c : m_symbols) {
      m_successor.push_back(index_of(Neighbour(c, 1)));
      m_predecessor.push_back(index_of(Neighbour(c, -1)));
    }
    m_kinds = KindsOf(rule).Count();
    m_states = 1 + m_symbols.size() * m_kinds;
  }
  m_ways.assign((rule.max_length + 1) * m_states * m_subsets, 0.0L);
  const std::uint32_t all = rule.AllRequired();
  // With no position left a sequence counts once if all required sets are met, whatever its run
  // state; the other entries of this row stay 0.
  for (std::size_t state = 0; state < m_states; ++state) At(0, state, all) = 1.0L;

  std::vector<long double> base(m_subsets);
  for (std::uint32_t left = 1; left <= rule.max_length; ++left) {
    if (m_symbols.empty()) {
      for (std::uint32_t met = 0; met < m_subsets; ++met) {
        long double ways = 0;
        // Without limits a symbol matters only by the sets it meets, so whole groups are counted
        // at once. With 26 letters meeting set 0, 10 digits meeting set 1, set 0 already met and
        // one position left, this gives 26 * 0 + 10 * 1 = 10.
        for (const CharacterGroup& group : rule.groups)
          ways +=
              static_cast<long double>(group.symbols.size()) * At(left - 1, 0, met | group.meets);
        At(left, 0, met) = ways;
      }
      continue;
    }
    // Most symbols lead to their own first run state; only a symbol's own
    // repeat and its two neighbours lead elsewhere, so each state is the
    // sum over all symbols corrected by at most three terms.
    const auto plain = [&](std::size_t x) { return 1 + x * m_kinds; };
    for (std::uint32_t met = 0; met < m_subsets; ++met) {
      long double sum = 0;
      for (std::size_t x = 0; x < m_symbols.size(); ++x)
        sum += At(left - 1, plain(x), met | m_meets[x]);
      base[met] = sum;
      // From the start no run exists yet, so the uncorrected sum is already the count.
      At(left, 0, met) = sum;
    }
    for (std::size_t c = 0; c < m_symbols.size(); ++c) {
      const int near[3] = {static_cast<int>(c), m_successor[c], m_predecessor[c]};
      for (std::size_t kind = 0; kind < m_kinds; ++kind) {
        const std::size_t state = 1 + c * m_kinds + kind;
        for (std::uint32_t met = 0; met < m_subsets; ++met) {
          long double ways = base[met];
          for (int x : near) {
            if (x < 0) continue;
            const std::uint32_t after = met | m_meets[x];
            // Takes out the term that base holds for x and puts back the state x really leads to,
            // or nothing when a limit refuses it. For the alphabet a, b with at most 2 repeats, no
            // sequence limit, no required sets and one position left, base is 2; after "aa"
            // another a loses its 1, b loses and regains it, and 1 way remains.
            ways -= At(left - 1, plain(x), after);
            const std::size_t next = Next(state, static_cast<std::size_t>(x));
            if (next != kNoState) ways += At(left - 1, next, after);
          }
          // Rounding in the subtractions could leave a count slightly below zero, which must not
          // reach the sums built on it.
          At(left, state, met) = std::max(ways, 0.0L);
        }
      }
    }
  }
}

std::size_t RuleCounts::Next(std::size_t state, std::size_t symbol) const {
  if (state == 0) return 1 + symbol * m_kinds;
  const Kinds kinds = KindsOf(m_rule);
  const std::size_t c = (state - 1) / m_kinds, kind = (state - 1) % m_kinds;
  const std::size_t ascending = 1 + kinds.repeat, descending = ascending + kinds.sequential;
  const auto first_of = [&](std::size_t x) { return 1 + x * m_kinds; };
  if (symbol == c) {
    if (!Tracked(m_rule.max_repeating, m_rule)) return first_of(symbol);
    // With max_repeating 3, kinds 1 and 2 are runs of 2 and 3: from kind 1 a further repeat moves
    // to kind 2, and from kind 2 it is refused. Arriving from a sequential kind counts as a run of
    // 1.
    const std::size_t run = kind >= 1 && kind < ascending ? kind + 1 : 1;
    return run + 1 > m_rule.max_repeating ? kNoState : first_of(symbol) + run;
  }
  const bool up = static_cast<int>(symbol) == m_successor[c];
  const bool down = static_cast<int>(symbol) == m_predecessor[c];
  if (!(up || down) || !Tracked(m_rule.max_sequential, m_rule)) return first_of(symbol);
  const std::size_t own = up ? ascending : descending;
  // Only a run in the same direction goes on; otherwise the neighbour starts a new run of 2. With
  // max_sequential 3, "abc" refuses d but accepts b as the start of a descending run. A limit of 1
  // has no run states and refuses a neighbour at once.
  const std::size_t run = kind >= own && kind < own + kinds.sequential ? kind - own + 2 : 1;
  return run + 1 > m_rule.max_sequential ? kNoState : first_of(symbol) + own + (run + 1 - 2);
}

long double& RuleCounts::At(std::uint32_t left, std::size_t state, std::uint32_t met) {
  // Positions left are the outermost index, so filling one row reads only the row before it.
  return m_ways[(left * m_states + state) * m_subsets + met];
}

long double RuleCounts::At(std::uint32_t left, std::size_t state, std::uint32_t met) const {
  return m_ways[(left * m_states + state) * m_subsets + met];
}

long double RuleCounts::Accepted(std::uint32_t length) const {
  return length > m_rule.max_length ? 0.0L : At(length, 0, 0);
}

void RuleCounts::Draw(std::uint32_t length, RandomSource& random, std::string& password) const {
  std::size_t state = 0;
  std::uint32_t met = 0;
  for (std::uint32_t left = length; left > 0; --left) {
    // Each choice owns a stretch as wide as its completions, and the target falls in one of them.
    // With stretches of 6, 3 and 1 and a target of 7, the first takes off 6 and the remaining 1
    // lies within the second.
    long double target = At(left, state, met) * UniformFraction(random);
    if (m_symbols.empty()) {
      // A group by its share of the completions, then a slot in it.
      const CharacterGroup* chosen = nullptr;
      for (const CharacterGroup& group : m_rule.groups) {
        const long double ways =
            static_cast<long double>(group.symbols.size()) * At(left - 1, 0, met | group.meets);
        if (ways <= 0) continue;
        // Noted before the comparison, so that if rounding carries the target past the last
        // stretch, the last group with completions is still taken.
        chosen = &group;
        if (target < ways) break;
        target -= ways;
      }
      if (chosen == nullptr) raise_internal_error(__FILE__, __LINE__);
      const auto size = static_cast<std::uint32_t>(chosen->symbols.size());
      password += chosen->symbols[random.Range(0, size - 1)];
      met |= chosen->meets;
      continue;
    }
    std::size_t chosen = kNoState, chosen_next = kNoState;
    for (std::size_t x = 0; x < m_symbols.size(); ++x) {
      const std::size_t next = Next(state, x);
      if (next == kNoState) continue;
      const long double ways = At(left - 1, next, met | m_meets[x]);
      if (ways <= 0) continue;
      // The last symbol with completions is kept here for the same reason, together with its
      // state, which spares a second call of Next.
      chosen = x, chosen_next = next;
      if (target < ways) break;
      target -= ways;
    }
    if (chosen == kNoState) raise_internal_error(__FILE__, __LINE__);
    password += m_symbols[chosen];
    state = chosen_next;
    met |= m_meets[chosen];
  }
}
