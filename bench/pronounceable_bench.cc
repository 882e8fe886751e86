// 65536 pronounceable passwords of 128 characters (all four sets required,
// hyphenated forms and quality on), timed against the floor of the random
// blocks they consumed, both measured in this binary. The counter
// ratio_to_floor is the figure (target <= 2.0).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/random_block_floor.h"
#include "engine/generation_settings.h"
#include "engine/pronounceable.h"
#include "engine/quality.h"
#include "engine/random_source.h"
#include "engine/symbol_lists.h"

namespace {

constexpr int kPasswords = 65536;
constexpr std::uint32_t kLength = 128;

void BM_PronounceablePasswords(benchmark::State& state) {
  const GenerationSettings settings;  // pronounceable, all four sets required
  SymbolSetMask mask = DeriveSymbolSetMask(settings);
  SymbolLists lists;
  if (PrepareSymbolLists(settings, mask, lists) != ListsOutcome::Ready) {
    state.SkipWithError("no symbol set");
    return;
  }
  RandomSource& random = ProcessRandomSource();
  random.Range(0, 1);  // construct the generator outside the timings
  const double seconds_per_block = SecondsPerRandomBlock();

  std::string password, hyphenated;
  double best_ratio = 0;
  for (auto _ : state) {
    const std::uint64_t blocks_before = ProcessRandomBlocks();
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < kPasswords; ++i) {
      if (GeneratePronounceable(password, hyphenated, kLength, mask, lists, random) != kLength) {
        state.SkipWithError("generator failed");
        return;
      }
      benchmark::DoNotOptimize(PasswordQualityBits(password));
      benchmark::DoNotOptimize(hyphenated.data());
    }
    const std::uint64_t blocks = ProcessRandomBlocks() - blocks_before;
    const double ratio = RatioToRandomFloor(ThreadCpuSeconds() - start, blocks, seconds_per_block);
    if (best_ratio == 0 || ratio < best_ratio) best_ratio = ratio;
    state.counters["blocks/password"] = static_cast<double>(blocks) / kPasswords;
  }
  state.counters["ns/block"] = seconds_per_block * 1e9;
  state.counters["ratio_to_floor"] = best_ratio;
}
BENCHMARK(BM_PronounceablePasswords)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
