// Screening 65536 twelve-character passwords with the paranoid check against
// a filter of 665,000 words, which the screening reads into memory: per
// password, as a ratio to the floor of four in-memory lookups measured in
// the same run (target: at most 1.5). For comparison, the same screening
// with the filter read on disk, one read per bit, and a whole run with and
// without screening.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/discarding_observer.h"
#include "bench/random_block_floor.h"
#include "common/filter/bloom_filter.h"
#include "engine/generation_run.h"
#include "engine/random_characters.h"

namespace {

constexpr int kPasswords = 65536;
constexpr int kFilterWords = 665000;

std::string g_filter_path;
std::vector<std::string> g_passwords;
// Best seconds for one pass over g_passwords or, for the last two, for one whole run. Zero means
// not measured: KeepBest and the report in main both rely on that, so a benchmark left out on the
// command line just drops its ratios.
double g_in_memory = 0, g_on_disk = 0, g_floor = 0, g_run_screened = 0, g_run_plain = 0;

// The smallest time is kept, since other load on the machine tends to add time. Starting from 0,
// passes of 0.5, 0.4 and 0.6 s leave 0.4.
void KeepBest(double& best, double seconds) {
  if (best == 0 || seconds < best) best = seconds;
}

// A filter of the words in a scratch file, and the passwords to screen.
void Prepare() {
  char pattern[] = "/tmp/screening-bench-XXXXXX";
  // mkdtemp fills in the X's in place, so pattern has to be a writable array. On failure
  // g_filter_path stays empty, which main takes as the sign to stop.
  if (mkdtemp(pattern) == nullptr) return;
  g_filter_path = std::string(pattern) + "/words.bf";
  CBloomFilter filter;
  filter.Create(g_filter_path.c_str(), false);
  filter.Allocate(kFilterWords, true);
  // The words run from word0 to word664999, 5 to 10 characters each, so no twelve-character
  // password is itself one of them.
  for (int i = 0; i < kFilterWords; ++i) {
    const std::string word = "word" + std::to_string(i);
    filter.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
  }
  // The benchmarks open the file by its path, so it has to be written out before they start.
  filter.Save();
  filter.Close();

  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  SymbolSetMask mask = DeriveSymbolSetMask(settings);
  SymbolLists lists;
  PrepareSymbolLists(settings, mask, lists);
  g_passwords.resize(kPasswords);
  // Made once, so that both screening benchmarks and the floor go over the same passwords.
  for (std::string& password : g_passwords)
    GenerateRandomCharacters(password, 12, mask, lists, ProcessRandomSource());
}

// range(0): 1 reads the filter into memory, 0 keeps it on disk.
void BM_ScreenPasswordsParanoid(benchmark::State& state) {
  const bool in_memory = state.range(0) != 0;
  DiscardingObserver observer;
  FilterScreening screening(observer, in_memory ? FilterScreening::kInMemoryLimit : 0);
  GenerationSettings settings;
  settings.Bloom = true;
  settings.FilterFile = g_filter_path;
  // The filter is opened ahead of the timed loop. After SkipWithError the loop body does not run,
  // so the best time stays 0 and main prints no ratio from it.
  if (screening.RefreshFilter(settings) != FilterState::Ready)
    state.SkipWithError("filter not opened");
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    for (const std::string& password : g_passwords)
      benchmark::DoNotOptimize(screening.ScreenPassword(password, true));
    KeepBest(in_memory ? g_in_memory : g_on_disk, ThreadCpuSeconds() - start);
  }
  state.SetItemsProcessed(state.iterations() * kPasswords);
}
BENCHMARK(BM_ScreenPasswordsParanoid)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FourChecksInMemory(benchmark::State& state) {
  CBloomFilter filter;
  filter.Open(g_filter_path.c_str(), CBloomFilter::OpenMode::ReadOnly);
  filter.Load();
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    // The same bytes are looked up four times, so the floor holds the lookups alone. Items are
    // still counted per password, not per lookup.
    for (const std::string& password : g_passwords)
      for (int variant = 0; variant < 4; ++variant)
        benchmark::DoNotOptimize(
            filter.Check(password.data(), static_cast<std::uint32_t>(password.size())));
    KeepBest(g_floor, ThreadCpuSeconds() - start);
  }
  state.SetItemsProcessed(state.iterations() * kPasswords);
}
BENCHMARK(BM_FourChecksInMemory)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RunOf65536(benchmark::State& state) {
  const bool screened = state.range(0) != 0;
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  settings.NumOfPass = kPasswords;
  settings.MinPassLen = settings.MaxPassLen = 12;
  settings.Bloom = screened;
  settings.ParanoidCheck = screened;
  settings.FilterFile = g_filter_path;
  DiscardingObserver observer;
  FilterScreening screening(observer);
  // Kept locally through the iterations; after the loop, screened picks which of the two globals
  // receives it.
  double best = 0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    if (!RunGeneration(settings, observer, screening) || observer.failed)
      state.SkipWithError("run failed");
    KeepBest(best, ThreadCpuSeconds() - start);
  }
  (screened ? g_run_screened : g_run_plain) = best;
}
BENCHMARK(BM_RunOf65536)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Prepare();
  if (g_filter_path.empty()) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The parent of the filter file is the folder mkdtemp made, so this removes the folder together
  // with the file.
  std::filesystem::remove_all(std::filesystem::path(g_filter_path).parent_path());
  // Both times cover the same 65536 passwords, so their quotient is the ratio per password. A best
  // pass of 0.065536 s prints as 1.00 us.
  if (g_in_memory > 0 && g_floor > 0)
    std::printf(
        "paranoid screening in memory: %.2f us per password; / four in-memory checks: %.2f "
        "(target <= 1.5)\n",
        g_in_memory / kPasswords * 1e6, g_in_memory / g_floor);
  if (g_on_disk > 0 && g_floor > 0)
    std::printf("paranoid screening on disk: %.2f us per password; / four in-memory checks: %.2f\n",
                g_on_disk / kPasswords * 1e6, g_on_disk / g_floor);
  if (g_run_screened > 0 && g_run_plain > 0)
    std::printf("run of 65536 passwords screened (paranoid, in memory) / unscreened: %.2f\n",
                g_run_screened / g_run_plain);
  return 0;
}
