// The cost of each password's own odds: random-character passwords (all
// four sets required) of the default lengths 9 to 11 and of 128 characters,
// made and then given their own bits. Prints the microseconds of
// SymbolDrawOdds::OwnBits per password and ratio_with_odds, the time
// of making and rating them over the time of making them alone (target
// <= 1.5). Pronounceable passwords of small letters (lengths as the
// arguments): the seconds of building their model (the syllable tables
// included only when run alone with --benchmark_filter), of the entropy
// estimate, and the microseconds of PronounceableOdds::OwnBits per
// password, with ratio_with_odds as above. And the seconds of building
// the syllable builder's tables that every pronounceable model shares.
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "bench/random_block_floor.h"
#include "engine/generation_settings.h"
#include "engine/pronounceable.h"
#include "engine/pronounceable_odds.h"
#include "engine/random_characters.h"
#include "engine/random_source.h"
#include "engine/syllable_attempts.h"
#include "engine/symbol_draw_odds.h"
#include "engine/symbol_generator_parts.h"

namespace {

constexpr int kPasswords = 16384;

// Makes `passwords` with `make` and rates them with `own_bits`, each round
// of `state`; sets the counters of the best round: the microseconds of
// rating a password and the time of making and rating over making alone.
template <typename Make, typename OwnBits>
void MeasureOwnBits(benchmark::State& state, std::vector<std::string>& passwords, Make&& make,
                    OwnBits&& own_bits) {
  double best_ratio = 0, best_micros = 0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    for (std::string& password : passwords) make(password);
    const double made = ThreadCpuSeconds();
    for (const std::string& password : passwords) benchmark::DoNotOptimize(own_bits(password));
    const double rated = ThreadCpuSeconds();
    const double ratio = (rated - start) / (made - start);
    const double micros = (rated - made) / static_cast<double>(passwords.size()) * 1e6;
    if (best_ratio == 0 || ratio < best_ratio) best_ratio = ratio, best_micros = micros;
  }
  state.counters["us/own_bits"] = best_micros;
  state.counters["ratio_with_odds"] = best_ratio;
}

void BM_RandomCharacterOwnOdds(benchmark::State& state) {
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  settings.MinPassLen = static_cast<std::uint32_t>(state.range(0));
  settings.MaxPassLen = static_cast<std::uint32_t>(state.range(1));
  const auto prepared = PrepareSymbols(settings, DeriveSymbolSetMask(settings));
  const auto& [lists, mask] = std::get<PreparedSymbols>(prepared);
  RandomSource& random = ProcessRandomSource();
  const CharacterDraw draw(
      RuleOfSymbolLists(lists, mask, settings.MinPassLen, settings.MaxPassLen));
  const SymbolDrawOdds odds = CharacterDrawOdds(draw);
  std::vector<std::string> passwords(kPasswords);
  MeasureOwnBits(
      state, passwords, [&](std::string& password) { draw.Make(password, random); },
      [&](const std::string& password) { return odds.OwnBits(password); });
}
BENCHMARK(BM_RandomCharacterOwnOdds)
    ->Args({9, 11})
    ->Args({128, 128})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_PronounceableOwnOdds(benchmark::State& state) {
  constexpr int kPronounceable = 2048;
  GenerationSettings settings;
  settings.MinPassLen = static_cast<std::uint32_t>(state.range(0));
  settings.MaxPassLen = static_cast<std::uint32_t>(state.range(1));
  SymbolSetMask mask = kSmallRequired;
  SymbolLists lists;
  PrepareSymbolLists(settings, mask, lists);
  RandomSource& random = ProcessRandomSource();
  // By the wall clock: the syllable tables are built on several threads.
  const auto build_start = std::chrono::steady_clock::now();
  const PronounceableOdds odds(lists, mask, settings.MinPassLen, settings.MaxPassLen);
  const double build =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - build_start).count();
  double estimate = ThreadCpuSeconds();
  benchmark::DoNotOptimize(odds.EstimateEntropy());
  estimate = ThreadCpuSeconds() - estimate;
  std::vector<std::string> passwords(kPronounceable);
  std::string hyphenated;
  MeasureOwnBits(
      state, passwords,
      [&](std::string& password) {
        GeneratePronounceable(password, hyphenated,
                              random.Range(settings.MinPassLen, settings.MaxPassLen), mask, lists,
                              random);
      },
      [&](const std::string& password) { return odds.OwnBits(password); });
  state.counters["s/model"] = build;
  state.counters["s/estimate"] = estimate;
}
// The settings-independent syllable tables of every budget up to the
// argument from every carry-over they reach, no letters excluded: the
// seconds of building them, by the wall clock since the walks share
// threads (once per process, so one iteration, and each argument run
// alone with --benchmark_filter for its whole cost).
void BM_SyllableTables(benchmark::State& state) {
  const auto most = static_cast<std::uint32_t>(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::set<CarryIndex> seen{kNoCarry};
    std::vector<CarryIndex> todo{kNoCarry};
    while (!todo.empty()) {
      const CarryIndex from = todo.back();
      todo.pop_back();
      for (std::uint32_t budget = 1; budget <= most; ++budget)
        for (const auto& [traits, p] : SyllableCallOddsFor(budget, from, {}).outcomes)
          if (seen.insert(traits.carry_out).second) todo.push_back(traits.carry_out);
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["carries"] = static_cast<double>(seen.size());
  }
  state.counters["s/tables"] = seconds;
}
BENCHMARK(BM_SyllableTables)->Arg(11)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PronounceableOwnOdds)
    ->Args({4, 6})
    ->Args({8, 8})
    ->Args({9, 9})
    ->Args({10, 10})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
