// Throughput of RandomRange, and a random-character run of 65536 passwords
// of 128 characters (all four sets required, quality on) against the floor of
// the random blocks it consumed.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/discarding_observer.h"
#include "bench/random_block_floor.h"
#include "engine/generation_run.h"
#include "engine/random_source.h"

namespace {

// Counts the random blocks that single draws and whole runs consume, and sets a run's time against
// what its blocks cost alone. main measures the cost of one block first and leaves it in a global
// that the run benchmark divides by. The best ratio comes back through a second global, which main
// prints at the end.
double g_seconds_per_block = 0;
double g_best_run_ratio = 0;

void BM_RandomRange(benchmark::State& state) {
  const auto hi = static_cast<std::uint32_t>(state.range(0));
  const std::uint64_t blocks_before = ProcessRandomBlocks();
  for (auto _ : state) benchmark::DoNotOptimize(RandomRange(0, hi));
  state.SetItemsProcessed(state.iterations());
  // A block is 8 bytes, so 1000 draws that used up 125 blocks show as 1 byte per draw.
  state.counters["bytes/draw"] = static_cast<double>(ProcessRandomBlocks() - blocks_before) * 8 /
                                 static_cast<double>(state.iterations());
}
// The bound is inclusive: 255 gives 256 values, exactly what one byte can hold, while 256 gives
// 257 and needs more.
BENCHMARK(BM_RandomRange)->Arg(25)->Arg(93)->Arg(255)->Arg(256)->Arg(65535);

void BM_RandomCharacterRun(benchmark::State& state) {
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  settings.NumOfPass = 65536;
  settings.MinPassLen = settings.MaxPassLen = 128;
  settings.CalcQuality = true;  // all four sets required by default
  DiscardingObserver observer;
  FilterScreening screening(observer);
  double best_ratio = 0;
  for (auto _ : state) {
    const std::uint64_t blocks_before = ProcessRandomBlocks();
    const double start = ThreadCpuSeconds();
    if (!RunGeneration(settings, observer, screening) || observer.failed)
      state.SkipWithError("run failed");
    const double ratio = RatioToRandomFloor(
        ThreadCpuSeconds() - start, ProcessRandomBlocks() - blocks_before, g_seconds_per_block);
    // Ratios are compared, not times, because iterations may consume different numbers of blocks;
    // 0 means no ratio yet.
    if (best_ratio == 0 || ratio < best_ratio) best_ratio = ratio;
  }
  state.counters["ratio_to_floor"] = best_ratio;
  g_best_run_ratio = best_ratio;
}
BENCHMARK(BM_RandomCharacterRun)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RandomRange(0, 1);  // construct the generator outside the timings
  // Has to come before the benchmarks: with the cost still 0, the floor they divide by would be 0.
  g_seconds_per_block = SecondsPerRandomBlock();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("one random block: %.1f ns of processor time\n", g_seconds_per_block * 1e9);
  if (g_best_run_ratio > 0)
    std::printf("random-character run / floor of its random blocks: %.3f (target <= 1.3)\n",
                g_best_run_ratio);
  return 0;
}
