// The pronounceable generator's odds at the level of whole passwords. A try
// at a password is a chain of draws; its state between draws is the number
// of characters (and bytes of the password's text, when held to one), the
// draws so far, the required sets still missing, the last two units of the
// draft (what the checks across a syllable boundary read) and the carry-over.
#include "engine/pronounceable_odds.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "common/platform/millisecond_clock.h"
#include "engine/in_parallel.h"
#include "engine/pronounceable.h"
#include "engine/random_source.h"
#include "engine/syllable_attempts.h"
#include "engine/syllable_rules.h"

namespace {

constexpr std::uint8_t kNoUnit = kUnitCount;  // the draft has no unit yet
// A password's chance is final once the tries still going weigh less than
// this share of it.
constexpr double kNegligibleRest = 1e-18;

// The chance of each kind of draw, cut from the draw range as the generator
// cuts it.
struct DrawKinds {
  double syllable = 0, numeral = 0, special = 0, include = 0;
};

DrawKinds KindsOf(const SymbolLists& lists, SymbolSetMask mask) {
  const auto [letters, letter_weight, numerals, specials, total] = DrawWeightsOf(mask, lists);
  DrawKinds kinds;
  if (total == 0) return kinds;
  const double share = 1.0 / static_cast<double>(total);
  for (std::int64_t draw = 1; draw <= total; ++draw) {
    std::int64_t d = draw;
    if (letters && (d -= letter_weight) <= 0) {
      kinds.syllable += share;
    } else if ((mask & kNumeralBits) && (d -= numerals) <= 0) {
      kinds.numeral += share;
    } else if ((mask & kSpecialBits) && (d -= specials) <= 0) {
      kinds.special += share;
    } else {
      kinds.include += share;
    }
  }
  return kinds;
}

// The last two units of the draft: the last one, and the class of the one
// before.
struct Context {
  std::uint8_t last = kNoUnit;
  std::uint8_t before = kClassNone;
  std::uint32_t Key() const { return std::uint32_t{last} << 2 | before; }
  static Context OfKey(std::uint32_t key) {
    return {static_cast<std::uint8_t>(key >> 2), static_cast<std::uint8_t>(key & 3)};
  }
};

// Whether a syllable starting with `first` (then a unit of class `second`:
// 0 none, 1 consonant, 2 vowel) makes a forbidden pair or run of three with
// the draft.
bool ForbiddenAfter(const Context& context, std::uint8_t first, std::uint8_t second) {
  if (context.last == kNoUnit) return false;
  const std::uint8_t d = context.last;
  if (PairTable[d][first] & PAIR_FORBIDDEN) return true;
  const bool v1 = IsVowelUnit(d), v0 = IsVowelUnit(first);
  if (context.before == kClassVowel && v1 && v0) return true;
  if (context.before == kClassConsonant && !v1 && !v0) return true;
  if (second != 0) {
    const bool v2 = second == 2;
    if (v1 && !UnitHas(d, UNIT_SEMIVOWEL) && v0 && v2) return true;
    if (!v1 && !v0 && !v2) return true;
  }
  return false;
}

// The draft's context once a syllable is added: a syllable of one unit
// leaves the draft's last unit before its own.
Context ContextAfter(const Context& context, const SyllableTraits& traits) {
  if (traits.second != 0) return {traits.last, traits.before_last};
  return {traits.last, context.last == kNoUnit ? kClassNone : UnitClass(context.last)};
}

// The rules of GeneratePronounceable that throw a built syllable away.
bool Rejected(const SyllableTraits& traits, bool capital, const Context& context, bool first_part,
              std::uint32_t budget) {
  return (capital ? traits.hits_capital : traits.hits_small) ||
         ForbiddenAfter(context, traits.first, traits.second) ||
         (first_part && traits.no_real_vowel) || (traits.length == budget && traits.lone_final_e);
}

using Matrix = std::vector<std::vector<double>>;

Matrix Inverse(Matrix a) {
  const std::size_t n = a.size();
  Matrix inverse(n, std::vector<double>(n, 0.0));
  for (std::size_t i = 0; i < n; ++i) inverse[i][i] = 1.0;
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r)
      if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
    std::swap(a[col], a[pivot]);
    std::swap(inverse[col], inverse[pivot]);
    const double scale = 1.0 / a[col][col];
    for (std::size_t c = 0; c < n; ++c) a[col][c] *= scale, inverse[col][c] *= scale;
    for (std::size_t r = 0; r < n; ++r) {
      if (r == col || a[r][col] == 0.0) continue;
      const double f = a[r][col];
      for (std::size_t c = 0; c < n; ++c)
        a[r][c] -= f * a[col][c], inverse[r][c] -= f * inverse[col][c];
    }
  }
  return inverse;
}

// One unit sequence that spells a stretch of the password as one syllable.
struct Spelling {
  std::size_t bytes;
  bool capital;
  std::vector<std::uint8_t> units;
};

// Every unit sequence that spells a syllable of at most `budget` letters at
// `pos`, all small or all capital.
std::vector<Spelling> SpellingsAt(std::string_view text, std::size_t pos, std::uint32_t budget) {
  std::vector<Spelling> found;
  for (bool capital : {false, true}) {
    std::string letters;
    for (std::size_t i = pos; i < text.size() && letters.size() < budget; ++i) {
      const char c = text[i];
      if (capital ? (c < 'A' || c > 'Z') : (c < 'a' || c > 'z')) break;
      letters += capital ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::vector<std::uint8_t> units;
    const auto split = [&](auto&& self, std::size_t at) -> void {
      if (at > 0) found.push_back({at, capital, units});
      for (std::uint8_t u = 0; u < kUnitCount; ++u) {
        const std::string_view name = UnitTable[u].name;
        if (std::string_view(letters).substr(at).starts_with(name)) {
          units.push_back(u);
          self(self, at + name.size());
          units.pop_back();
        }
      }
    };
    split(split, 0);
  }
  return found;
}

}  // namespace

struct PronounceableOdds::Model {
  SymbolLists lists;
  SymbolSetMask mask;
  std::uint32_t min_length, max_length;
  DrawKinds kinds;
  ExcludedUnits excluded;
  double capital_chance;  // of a syllable being capitalised
  std::uint32_t required;

  // The carry-overs the generator reaches, densely numbered.
  std::vector<CarryIndex> carries;
  std::unordered_map<CarryIndex, int> carry_number;

  // Per length (from min_length on): the weight of each carry-over at the
  // start of a try, so that the chance of x is the sum of weight times the
  // chance of making x in one try without a restart.
  std::vector<std::vector<double>> try_weights;

  // A syllable draw's outcomes for a budget, carry-over, draft context and
  // whether the password is still empty: the carry-overs left by thrown-away
  // syllables, and the kept ones by (length, new context, carry-over).
  struct DrawOutcomes {
    std::vector<std::pair<int, double>> thrown;
    std::vector<std::tuple<std::uint32_t, std::uint32_t, int, double>> kept;
    double give_up = 0;
  };
  // Per budget: the carry-overs the attempts of the builder's calls start
  // from, and for each call's carry-over their weights.
  struct AttemptStarts {
    std::vector<CarryIndex> carries;
    std::vector<std::vector<std::pair<std::size_t, double>>> of_call;
  };
  std::vector<AttemptStarts> attempt_starts;

  // Guards the tables below, filled on first use; what they hold stays put.
  mutable std::mutex lock;
  mutable std::map<std::tuple<std::uint32_t, int, std::uint32_t, bool>, DrawOutcomes> draws;
  mutable std::map<std::pair<std::uint32_t, std::vector<std::uint8_t>>,
                   std::vector<std::vector<std::pair<int, double>>>>
      syllables;
  mutable std::map<std::tuple<std::uint32_t, std::uint32_t, bool>,
                   std::vector<std::vector<std::pair<int, double>>>>
      thrown_rows;

  int Number(CarryIndex carry) {
    auto [it, fresh] = carry_number.try_emplace(carry, static_cast<int>(carries.size()));
    if (fresh) carries.push_back(carry);
    return it->second;
  }

  std::uint32_t DrawLimit(std::uint32_t length) const { return 4 * length + 34; }

  const DrawOutcomes& Draw(std::uint32_t budget, int carry, const Context& context,
                           bool first_part) const {
    const auto key = std::tuple(budget, carry, context.Key(), first_part);
    auto found = draws.find(key);
    if (found != draws.end()) return found->second;
    const SyllableCallOdds& call =
        SyllableCallOddsFor(budget, carries[static_cast<std::size_t>(carry)], excluded);
    std::map<int, double> thrown;
    std::map<std::tuple<std::uint32_t, std::uint32_t, int>, double> kept;
    for (const auto& [traits, p] : call.outcomes) {
      const int out = carry_number.at(traits.carry_out);
      for (bool capital : {false, true}) {
        const double chance = p * (capital ? capital_chance : 1.0 - capital_chance);
        if (chance == 0.0) continue;
        if (Rejected(traits, capital, context, first_part, budget))
          thrown[out] += chance;
        else
          kept[{traits.length, ContextAfter(context, traits).Key(), out}] += chance;
      }
    }
    DrawOutcomes outcomes;
    outcomes.give_up = call.give_up;
    outcomes.thrown.assign(thrown.begin(), thrown.end());
    for (const auto& [k, p] : kept)
      outcomes.kept.emplace_back(std::get<0>(k), std::get<1>(k), std::get<2>(k), p);
    return draws.emplace(key, std::move(outcomes)).first->second;
  }

  // The chance that a syllable draw's builder call returns `units`, by the
  // carry-over it leaves, for the call's carry-over `carry`.
  const std::vector<std::vector<std::pair<int, double>>>& Syllable(
      std::uint32_t budget, const std::vector<std::uint8_t>& units) const {
    const auto key = std::pair(budget, units);
    auto found = syllables.find(key);
    if (found == syllables.end()) {
      const AttemptStarts& starts = attempt_starts[budget];
      const auto chances = AttemptChances(budget, starts.carries, units);
      std::vector<std::vector<std::pair<int, double>>> by_call(carries.size());
      for (std::size_t c = 0; c < carries.size(); ++c) {
        std::map<int, double> out;
        for (const auto& [from, weight] : starts.of_call[c])
          for (const auto& [to, p] : chances[from]) out[carry_number.at(to)] += weight * p;
        by_call[c].assign(out.begin(), out.end());
      }
      found = syllables.emplace(key, std::move(by_call)).first;
    }
    return found->second;
  }

  // The carry-overs thrown-away syllables leave, by the call's carry-over.
  using ThrownRows = std::vector<std::vector<std::pair<int, double>>>;
  const ThrownRows& Thrown(std::uint32_t budget, const Context& context, bool first_part) const {
    const auto key = std::tuple(budget, context.Key(), first_part);
    auto found = thrown_rows.find(key);
    if (found != thrown_rows.end()) return found->second;
    ThrownRows rows(carries.size());
    for (std::size_t c = 0; c < carries.size(); ++c)
      rows[c] = Draw(budget, static_cast<int>(c), context, first_part).thrown;
    return thrown_rows.emplace(key, std::move(rows)).first->second;
  }

  // A state of a try between draws.
  struct State {
    std::uint32_t pos = 0;  // bytes of the text matched (held tries only)
    std::uint32_t characters = 0;
    std::uint32_t missing = 0;  // required sets still missing, shifted down
    Context context;
    int carry = 0;
    std::uint64_t Key() const {
      return std::uint64_t{pos} << 40 | std::uint64_t{characters} << 32 |
             std::uint64_t{missing} << 24 | std::uint64_t{context.Key()} << 12 |
             static_cast<std::uint64_t>(carry);
    }
  };
  // The states of a try after some draws, each with its chance for each
  // carry-over the try can start from: `width` chances a state, side by
  // side in one block.
  class Level {
   public:
    explicit Level(std::size_t width) : m_width(width) {}
    std::size_t Width() const { return m_width; }
    std::size_t Size() const { return m_states.size(); }
    const State& StateAt(std::size_t i) const { return m_states[i]; }
    const double* MassAt(std::size_t i) const { return &m_mass[i * m_width]; }
    double Total() const {
      double total = 0.0;
      for (double chance : m_mass) total += chance;
      return total;
    }

    // Adds `mass` times `chance` to the chances of `s`.
    void Add(const State& s, const double* mass, double chance) {
      const auto [it, fresh] = m_slot.try_emplace(s.Key(), m_states.size());
      if (fresh) {
        m_states.push_back(s);
        m_mass.resize(m_mass.size() + m_width, 0.0);
      }
      double* into = &m_mass[it->second * m_width];
      for (std::size_t i = 0; i < m_width; ++i) into[i] += mass[i] * chance;
    }

   private:
    std::size_t m_width;
    std::unordered_map<std::uint64_t, std::size_t> m_slot;
    std::vector<State> m_states;
    std::vector<double> m_mass;
  };

  std::uint32_t Letters() const { return (kSmallRequired | kCapitalRequired) >> 4; }

  // Where a draw from a state of a try leads: another state (by number),
  // a restart or a password made, leaving `carry`.
  struct Step {
    enum Kind : std::uint8_t { kState, kRestart, kDone } kind;
    int carry;
    std::uint32_t state;
    double chance;
  };

  // The states of the tries at one length, numbered once, with the steps
  // of a draw from each found once: every draw of a try takes the same.
  struct TryStates {
    std::unordered_map<std::uint64_t, std::uint32_t> number;
    std::vector<State> states;
    std::vector<std::vector<Step>> steps;
    std::vector<bool> stepped;

    std::uint32_t Of(const State& s) {
      const auto [it, fresh] =
          number.try_emplace(s.Key(), static_cast<std::uint32_t>(states.size()));
      if (fresh) states.push_back(s), steps.emplace_back(), stepped.push_back(false);
      return it->second;
    }
  };

  // Finds the steps of a draw from state `i` of the tries at `length`,
  // numbering the states they lead to.
  void StepsOf(std::uint32_t length, TryStates& tries, std::uint32_t i) const {
    std::vector<Step> steps;
    const State s = tries.states[i];
    const auto land = [&](const State& to, double chance) {
      if (chance == 0.0) return;
      if (to.characters == length && to.missing != 0)
        steps.push_back({Step::kRestart, to.carry, 0, chance});
      else if (to.characters == length)
        steps.push_back({Step::kDone, to.carry, 0, chance});
      else
        steps.push_back({Step::kState, to.carry, tries.Of(to), chance});
    };
    if (kinds.syllable > 0) {
      const DrawOutcomes* found;
      {
        const std::lock_guard<std::mutex> hold(lock);
        found = &Draw(length - s.characters, s.carry, s.context, s.characters == 0);
      }
      const DrawOutcomes& outcomes = *found;
      // Giving up clears the carry-over.
      if (outcomes.give_up > 0)
        steps.push_back({Step::kRestart, 0, 0, kinds.syllable * outcomes.give_up});
      for (const auto& [carry, p] : outcomes.thrown) {
        State to = s;
        to.carry = carry;
        land(to, kinds.syllable * p);
      }
      for (const auto& [chars, context, carry, p] : outcomes.kept) {
        State to = s;
        to.characters += chars;
        to.missing &= ~Letters();
        to.context = Context::OfKey(context);
        to.carry = carry;
        land(to, kinds.syllable * p);
      }
    }
    for (const SymbolKind& kind : SymbolKinds()) {
      if (kind.chance == 0.0) continue;
      State to = s;
      to.missing &= ~kind.meets;
      if (kind.symbols != 0) to.characters += 1;  // else a draw that adds nothing
      land(to, kind.chance);
    }
    tries.steps[i] = std::move(steps);
    tries.stepped[i] = true;
  }

  // One try at a password of `length` from the states of `start`. Calls
  // `restart(carry, mass, chance)` and `done(carry, mass, chance)` for the
  // tries that end; a draw past the limit restarts wherever it leads.
  template <typename Restart, typename Done>
  void Try(std::uint32_t length, const Level& start, Restart&& restart, Done&& done) const {
    const std::uint32_t limit = DrawLimit(length);
    const std::size_t n = start.Width();
    TryStates tries;
    std::vector<double> level, next;
    std::vector<char> live, next_live;
    for (std::size_t i = 0; i < start.Size(); ++i) {
      const std::uint32_t id = tries.Of(start.StateAt(i));
      level.resize(tries.states.size() * n, 0.0), live.resize(tries.states.size(), 0);
      for (std::size_t c = 0; c < n; ++c) level[id * n + c] += start.MassAt(i)[c];
      live[id] = 1;
    }
    bool any = true;
    for (std::uint32_t t = 0; t < limit + 1 && any; ++t) {
      const bool last = t + 1 > limit;
      next.assign(tries.states.size() * n, 0.0), next_live.assign(tries.states.size(), 0);
      any = false;
      for (std::uint32_t i = 0; i < live.size(); ++i) {
        if (!live[i]) continue;
        if (!tries.stepped[i]) {
          StepsOf(length, tries, i);
          next.resize(tries.states.size() * n, 0.0), next_live.resize(tries.states.size(), 0);
        }
        const double* mass = &level[std::size_t{i} * n];
        for (const Step& step : tries.steps[i]) {
          if (step.kind == Step::kRestart || last) {
            restart(step.carry, mass, step.chance);
          } else if (step.kind == Step::kDone) {
            done(step.carry, mass, step.chance);
          } else {
            double* into = &next[std::size_t{step.state} * n];
            for (std::size_t c = 0; c < n; ++c) into[c] += mass[c] * step.chance;
            next_live[step.state] = 1, any = true;
          }
        }
      }
      level.swap(next), live.swap(next_live);
    }
  }

  // The numeral, special and include draws: their chance, the sets they
  // meet and their symbols.
  struct SymbolKind {
    double chance;
    std::uint32_t meets;
    std::size_t symbols;
    std::vector<std::string> texts;
  };
  std::vector<SymbolKind> symbol_kinds;
  const std::vector<SymbolKind>& SymbolKinds() const { return symbol_kinds; }

  // A spelling of a syllable in the text, with its traits and, once a try
  // takes it, the chance of its builder call by the call's carry-over.
  struct HeldSpelling {
    std::uint32_t bytes;
    bool capital;
    SyllableTraits traits;
    std::vector<std::uint8_t> units;
    const std::vector<std::vector<std::pair<int, double>>>* by_call = nullptr;
  };
  // The spellings of one password's text, found once for each position and
  // budget a try reaches.
  class TextSpellings {
   public:
    TextSpellings(const Model& model, std::string_view text, std::uint32_t max_budget)
        : m_model(model),
          m_text(text),
          m_budgets(max_budget + 1),
          m_found(m_budgets * text.size()) {}

    std::vector<HeldSpelling>& At(std::size_t pos, std::uint32_t budget) {
      auto& found = m_found[pos * m_budgets + budget];
      if (!found) {
        found.emplace();
        for (Spelling& spelling : SpellingsAt(m_text, pos, budget))
          found->push_back({static_cast<std::uint32_t>(spelling.bytes), spelling.capital,
                            TraitsOfUnits(spelling.units, m_model.excluded, kNoCarry),
                            std::move(spelling.units)});
      }
      return *found;
    }

    const std::vector<std::vector<std::pair<int, double>>>& ByCall(HeldSpelling& spelling,
                                                                   std::uint32_t budget) const {
      if (!spelling.by_call) {
        const std::lock_guard<std::mutex> hold(m_model.lock);
        spelling.by_call = &m_model.Syllable(budget, spelling.units);
      }
      return *spelling.by_call;
    }

   private:
    const Model& m_model;
    std::string_view m_text;
    std::size_t m_budgets;
    std::vector<std::optional<std::vector<HeldSpelling>>> m_found;
  };

  // Whether `text` splits into syllable spellings and symbols of `length`
  // characters at all; most strings do not, and need no forward pass.
  bool Splits(std::uint32_t length, std::string_view text, TextSpellings& spellings) const {
    // reach[pos]: the character counts at which byte `pos` can be reached.
    std::vector<std::vector<bool>> reach(text.size() + 1, std::vector<bool>(length + 1, false));
    reach[0][0] = true;
    for (std::size_t pos = 0; pos < text.size(); ++pos)
      for (std::uint32_t chars = 0; chars < length; ++chars) {
        if (!reach[pos][chars]) continue;
        if (kinds.syllable > 0)
          for (const HeldSpelling& spelling : spellings.At(pos, length - chars))
            reach[pos + spelling.bytes][chars + spelling.bytes] = true;
        for (const SymbolKind& kind : SymbolKinds())
          if (kind.chance > 0)
            for (const std::string& symbol : kind.texts)
              if (text.substr(pos).starts_with(symbol))
                reach[pos + symbol.size()][chars + 1] = true;
      }
    return reach[text.size()][length];
  }

  // The chance of making `text` in one try at `length` without a restart,
  // from the carry-over chances `weights`.
  double HeldTry(std::uint32_t length, const std::vector<double>& weights, std::string_view text,
                 TextSpellings& spellings) const {
    if (!Splits(length, text, spellings)) return 0.0;
    const std::uint32_t limit = DrawLimit(length);
    const std::size_t n = carries.size();
    // The states held to the text leave the carry-over out of their key:
    // their chances are by carry-over.
    Level level(n);
    State first;
    first.missing = required;
    level.Add(first, weights.data(), 1.0);
    std::vector<double> thrown(n), kept(n);
    double made = 0.0;
    for (std::uint32_t t = 0; t < limit && level.Size() != 0; ++t) {
      Level next(n);
      for (std::size_t i = 0; i < level.Size(); ++i) {
        const State& key = level.StateAt(i);
        const double* mass = level.MassAt(i);
        const Context context = key.context;
        // Adds `from` times `chance` at state `at`.
        const auto land = [&](const State& at, const double* from, double chance) {
          if (at.characters == length) {
            if (at.pos != text.size() || at.missing != 0) return;
            for (std::size_t c = 0; c < n; ++c) made += from[c] * chance;
            return;
          }
          if (at.pos >= text.size()) return;
          next.Add(at, from, chance);
        };
        const auto moved = [&](State at, std::uint32_t bytes, std::uint32_t characters,
                               std::uint32_t meets) {
          at.pos += bytes, at.characters += characters, at.missing &= ~meets;
          return at;
        };
        const std::uint32_t budget = length - key.characters;
        if (kinds.syllable > 0) {
          const ThrownRows* rows_found;
          {
            const std::lock_guard<std::mutex> hold(lock);
            rows_found = &Thrown(budget, context, key.characters == 0);
          }
          const ThrownRows& rows = *rows_found;
          std::fill(thrown.begin(), thrown.end(), 0.0);
          for (std::size_t c = 0; c < n; ++c) {
            if (mass[c] == 0.0) continue;
            for (const auto& [to, p] : rows[c]) thrown[static_cast<std::size_t>(to)] += mass[c] * p;
          }
          land(key, thrown.data(), kinds.syllable);
          for (HeldSpelling& spelling : spellings.At(key.pos, budget)) {
            const SyllableTraits& traits = spelling.traits;
            const double case_chance = spelling.capital ? capital_chance : 1.0 - capital_chance;
            if (case_chance == 0.0 ||
                Rejected(traits, spelling.capital, context, key.characters == 0, budget))
              continue;
            const auto& by_call = spellings.ByCall(spelling, budget);
            std::fill(kept.begin(), kept.end(), 0.0);
            for (std::size_t c = 0; c < n; ++c) {
              if (mass[c] == 0.0) continue;
              for (const auto& [to, p] : by_call[c])
                kept[static_cast<std::size_t>(to)] += mass[c] * p;
            }
            State to = moved(key, spelling.bytes, traits.length, Letters());
            to.context = ContextAfter(context, traits);
            land(to, kept.data(), kinds.syllable * case_chance);
          }
        }
        for (const SymbolKind& kind : SymbolKinds()) {
          if (kind.chance == 0.0) continue;
          if (kind.symbols == 0) {
            land(moved(key, 0, 0, kind.meets), mass, kind.chance);
            continue;
          }
          const double each = kind.chance / static_cast<double>(kind.symbols);
          for (const std::string& symbol : kind.texts)
            if (text.substr(key.pos).starts_with(symbol))
              land(moved(key, static_cast<std::uint32_t>(symbol.size()), 1, kind.meets), mass,
                   each);
        }
      }
      // What the states left can still add is at most their chance: once
      // that is below what a double of `made` can hold, the rest is moot.
      if (made > 0.0 && next.Total() <= kNegligibleRest * made) break;
      level = std::move(next);
    }
    return made;
  }

  void Build() {
    Number(kNoCarry);
    // Every carry-over the builder can leave, with every budget a password
    // of these lengths can give it.
    for (std::size_t i = 0; i < carries.size(); ++i)
      for (std::uint32_t budget = 1; budget <= max_length; ++budget)
        for (const auto& [traits, p] : SyllableCallOddsFor(budget, carries[i], excluded).outcomes)
          Number(traits.carry_out);
    const std::size_t n = carries.size();
    attempt_starts.resize(max_length + 1);
    for (std::uint32_t budget = 1; budget <= max_length; ++budget) {
      AttemptStarts& starts = attempt_starts[budget];
      std::map<CarryIndex, std::size_t> number;
      starts.of_call.resize(n);
      for (std::size_t c = 0; c < n; ++c)
        for (const auto& [from, weight] :
             SyllableCallOddsFor(budget, carries[c], excluded).attempt_starts) {
          const auto [it, fresh] = number.try_emplace(from, starts.carries.size());
          if (fresh) starts.carries.push_back(from);
          starts.of_call[c].emplace_back(it->second, weight);
        }
    }
    const std::uint32_t lengths = max_length - min_length + 1;
    // Per length: R (restarts) and C (passwords made), by carry-over.
    std::vector<Matrix> restarts, made;
    Matrix mix(n, std::vector<double>(n, 0.0));  // the carry-over from one password to the next
    std::vector<Matrix> tries_before;            // (I - R)^-1 per length
    // The tries of each length from each group of start carry-overs are
    // independent: each fills its own rows of R and C, on its own thread.
    const std::size_t group = (n + kMostThreads - 1) / kMostThreads;
    const std::size_t groups = (n + group - 1) / group;
    for (std::uint32_t length = min_length; length <= max_length; ++length) {
      restarts.emplace_back(n, std::vector<double>(n, 0.0));
      made.emplace_back(n, std::vector<double>(n, 0.0));
    }
    InParallel(lengths * groups, [&](std::size_t task) {
      const std::uint32_t length = min_length + static_cast<std::uint32_t>(task / groups);
      const std::size_t first = task % groups * group, width = std::min(group, n - first);
      // The group's starts at once: the mass of a state is a vector over
      // the carry-over the try started from.
      Level start(width);
      for (std::size_t k = 0; k < width; ++k) {
        State s;
        s.missing = required;
        s.carry = static_cast<int>(first + k);
        std::vector<double> mass(width, 0.0);
        mass[k] = 1.0;
        start.Add(s, mass.data(), 1.0);
      }
      const auto into = [first, width](Matrix& m) {
        return [&m, first, width](int to, const double* mass, double chance) {
          for (std::size_t k = 0; k < width; ++k)
            m[first + k][static_cast<std::size_t>(to)] += mass[k] * chance;
        };
      };
      Try(length, start, into(restarts[length - min_length]), into(made[length - min_length]));
    });
    for (std::uint32_t length = min_length; length <= max_length; ++length) {
      const Matrix& r = restarts[length - min_length];
      const Matrix& c = made[length - min_length];
      Matrix a(n, std::vector<double>(n, 0.0));
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) a[i][j] = (i == j ? 1.0 : 0.0) - r[i][j];
      Matrix inverse = Inverse(std::move(a));
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < n; ++k)
          for (std::size_t j = 0; j < n; ++j) mix[i][j] += inverse[i][k] * c[k][j] / lengths;
      tries_before.push_back(std::move(inverse));
    }
    // The long-run carry-over at the start of a password.
    std::vector<double> pi(n, 0.0);
    pi[0] = 1.0;
    for (int round = 0; round < 100000; ++round) {
      std::vector<double> next(n, 0.0);
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) next[j] += pi[i] * mix[i][j];
      double change = 0.0, sum = 0.0;
      for (std::size_t j = 0; j < n; ++j) change += std::abs(next[j] - pi[j]), sum += next[j];
      for (double& v : next) v /= sum;
      pi = std::move(next);
      if (change < 1e-15) break;
    }
    for (const Matrix& inverse : tries_before) {
      std::vector<double> w(n, 0.0);
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) w[j] += pi[i] * inverse[i][j] / lengths;
      try_weights.push_back(std::move(w));
    }
  }
};

PronounceableOdds::PronounceableOdds(const SymbolLists& lists, SymbolSetMask mask,
                                     std::uint32_t min_length, std::uint32_t max_length)
    : m_model(std::make_unique<Model>()) {
  if ((mask & (kSmallRequired | kCapitalRequired)) == 0 || min_length == 0 ||
      min_length > max_length)
    throw std::invalid_argument("PronounceableOdds: needs letters and a length range");
  Model& m = *m_model;
  m.lists = lists;
  m.mask = mask;
  m.min_length = min_length;
  m.max_length = max_length;
  m.kinds = KindsOf(lists, mask);
  const auto texts = [](const std::string& list) {
    std::vector<std::string> out;
    for (char symbol : list) out.emplace_back(1, symbol);
    return out;
  };
  m.symbol_kinds = {
      {m.kinds.numeral, kNumeralRequired >> 4, lists.numeral.size(), texts(lists.numeral)},
      {m.kinds.special, kSpecialRequired >> 4, lists.special.size(), texts(lists.special)},
      {m.kinds.include, 0, lists.include.size(), lists.include}};
  m.required = (mask & kRequiredBits) >> 4;
  m.capital_chance = !(mask & kCapitalRequired) ? 0.0 : !(mask & kSmallRequired) ? 1.0 : 0.5;
  for (std::uint8_t u = 0; u < kUnitCount; ++u) {
    std::string small(UnitTable[u].name), capital = small;
    for (char& c : capital) c = static_cast<char>(c - 'a' + 'A');
    if (small.find_first_of(lists.exclude) != std::string::npos)
      m.excluded.small |= std::uint64_t{1} << u;
    if (capital.find_first_of(lists.exclude) != std::string::npos)
      m.excluded.capital |= std::uint64_t{1} << u;
  }
  m.Build();
}

PronounceableOdds::~PronounceableOdds() = default;
PronounceableOdds::PronounceableOdds(PronounceableOdds&&) noexcept = default;

double PronounceableOdds::Chance(std::string_view password) const {
  const Model& m = *m_model;
  Model::TextSpellings spellings(m, password, m.max_length);
  double chance = 0.0;
  for (std::uint32_t length = m.min_length; length <= m.max_length; ++length)
    chance += m.HeldTry(length, m.try_weights[length - m.min_length], password, spellings);
  return chance;
}

double PronounceableOdds::OwnBits(std::string_view password) const {
  return -std::log2(Chance(password));
}

namespace {

// The estimate's own random source: seeded, so that the figure is the same
// on every run, and apart from the source the passwords come from.
class EstimateRandom final : public RandomSource {
 public:
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override {
    return std::uniform_int_distribution<std::uint32_t>(lo, hi)(m_engine);
  }

 private:
  std::mt19937_64 m_engine{0x7a72766f6b5f3333};
};

}  // namespace

PronounceableOdds::Estimate PronounceableOdds::EstimateEntropy(double target_error) const {
  constexpr std::uint64_t kLeastSamples = 200;
  constexpr int kWarmUp = 20;  // passwords that bring the carry-over to its long run
  const Model& m = *m_model;
  EstimateRandom random;
  SyllableCarryOver carry;
  std::string password, hyphenated;
  Estimate estimate;
  double sum = 0.0, squares = 0.0;
  for (int made = 0;; ++made) {
    const std::uint32_t length = random.Range(m.min_length, m.max_length);
    if (GeneratePronounceable(password, hyphenated, length, m.mask, m.lists, random, carry,
                              SteadyMillisecondClock()) == 0)
      return {};
    if (made < kWarmUp) continue;
    const double bits = OwnBits(password);
    sum += bits, squares += bits * bits;
    const auto n = static_cast<double>(++estimate.samples);
    estimate.bits = sum / n;
    const double variance = std::max(0.0, squares / n - estimate.bits * estimate.bits);
    estimate.standard_error = std::sqrt(variance / (n - 1 > 0 ? n - 1 : 1));
    if (estimate.samples >= kLeastSamples && estimate.standard_error < target_error)
      return estimate;
  }
}
