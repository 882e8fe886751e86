// A run of 65536 passphrases of six words from the built-in list (quality
// on, no filter) against its floor: the same number of word indices drawn
// from the same random source, and the words copied into one phrase each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "bench/discarding_observer.h"
#include "bench/random_block_floor.h"
#include "engine/generation_run.h"
#include "engine/random_source.h"
#include "engine/word_list.h"

namespace {

// Times drawing and joining random words by hand, then a full passphrase run of the engine, and
// prints the second as a multiple of the first. Each benchmark leaves its fastest iteration in a
// global, which main reads after the benchmarks have finished. The generator and the word list are
// built before any timing starts, so neither benchmark pays for them.
constexpr std::uint32_t kPhrases = 65536;
constexpr std::uint32_t kWords = 6;

// Infinity means not run: the first timing replaces it, and main uses it to notice a benchmark
// left out by --benchmark_filter.
double g_floor_seconds = std::numeric_limits<double>::infinity();
double g_run_seconds = std::numeric_limits<double>::infinity();

void BM_DrawAndCopyFloor(benchmark::State& state) {
  const WordList& words = WordList::Default();
  // RandomRange includes its upper bound, so it gets the last valid index, not the size.
  const auto last = static_cast<std::uint32_t>(words.size() - 1);
  std::string phrase;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    for (std::uint32_t p = 0; p < kPhrases; ++p) {
      phrase.clear();
      for (std::uint32_t w = 0; w < kWords; ++w) {
        // Six words take five hyphens, with none before the first.
        if (w > 0) phrase += '-';
        phrase += words[RandomRange(0, last)];
      }
      benchmark::DoNotOptimize(phrase.data());
    }
    // The fastest pass is the one least disturbed by other work.
    g_floor_seconds = std::min(g_floor_seconds, ThreadCpuSeconds() - start);
  }
}
BENCHMARK(BM_DrawAndCopyFloor)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PassphraseRun(benchmark::State& state) {
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::Passphrase;
  settings.NumOfPass = kPhrases;
  settings.PassphraseWords = kWords;
  DiscardingObserver observer;
  FilterScreening screening(observer);
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    if (!RunGeneration(settings, observer, screening) || observer.failed)
      state.SkipWithError("run failed");
    g_run_seconds = std::min(g_run_seconds, ThreadCpuSeconds() - start);
  }
}
BENCHMARK(BM_PassphraseRun)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RandomRange(0, 1);    // construct the generator outside the timings
  WordList::Default();  // and the built-in list
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A ratio needs both timings; 30 ms over a floor of 25 ms prints as 1.200.
  if (g_run_seconds < std::numeric_limits<double>::infinity() &&
      g_floor_seconds < std::numeric_limits<double>::infinity()) {
    std::printf("65536 passphrases of 6 words: run %.1f ms, floor %.1f ms of processor time\n",
                g_run_seconds * 1e3, g_floor_seconds * 1e3);
    std::printf("passphrase run / floor of drawing and copying the words: %.3f (target <= 1.2)\n",
                g_run_seconds / g_floor_seconds);
  }
  return 0;
}
