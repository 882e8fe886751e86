// The cost of a password under each known site's rule, made by the run's
// generator from the process-wide random source, against the floor of the
// random blocks it consumed; prints the slowest rule's cost per password
// and the cost of preparing it (parsing, counting), and the number of
// sites whose rule cannot meet the recommended length.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/random_block_floor.h"
#include "common/platform/millisecond_clock.h"
#include "engine/password_generator.h"
#include "engine/rule_of_password_rules.h"
#include "engine/site_list.h"

namespace {

constexpr int kPasswords = 4096;

struct SiteCost {
  std::string domain;
  double seconds_per_password = 0;
  double prepare_seconds = 0;
  double ratio_to_floor = 0;
};

SiteCost Measure(const std::string& domain, double seconds_per_block) {
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  settings.Rules = SiteList::Bundled().Find(domain)->rules.rules;
  settings.MinPassLen = 4;
  settings.MaxPassLen = 128;  // the rule's own range: its longest passwords
  SiteCost cost{domain};
  const double start = ThreadCpuSeconds();
  GeneratorOrError made =
      MakeGenerator(settings, 0, {ProcessRandomSource(), SteadyMillisecondClock()});
  cost.prepare_seconds = ThreadCpuSeconds() - start;
  auto& generator = *std::get<std::unique_ptr<PasswordGenerator>>(made);
  PasswordRecord record;
  const std::uint64_t blocks_before = ProcessRandomBlocks();
  const double begin = ThreadCpuSeconds();
  for (int i = 0; i < kPasswords; ++i) generator.MakePassword(record);
  const double seconds = ThreadCpuSeconds() - begin;
  cost.seconds_per_password = seconds / kPasswords;
  cost.ratio_to_floor =
      RatioToRandomFloor(seconds, ProcessRandomBlocks() - blocks_before, seconds_per_block);
  return cost;
}

SiteCost g_slowest, g_slowest_prepare;
int g_below_recommended = 0;  // sites whose rule caps passwords below 15

void BM_EverySiteRule(benchmark::State& state) {
  const double seconds_per_block = SecondsPerRandomBlock();
  for (auto _ : state) {
    for (const std::string& domain : SiteList::Bundled().Domains()) {
      const SiteCost cost = Measure(domain, seconds_per_block);
      const PasswordRules rules = ParsePasswordRules(SiteList::Bundled().Find(domain)->rules.rules);
      g_below_recommended += rules.max_length && *rules.max_length < kRecommendedMinLength;
      if (cost.seconds_per_password > g_slowest.seconds_per_password) g_slowest = cost;
      if (cost.prepare_seconds > g_slowest_prepare.prepare_seconds) g_slowest_prepare = cost;
    }
  }
  state.counters["slowest_us_per_password"] = g_slowest.seconds_per_password * 1e6;
  state.counters["ratio_to_floor"] = g_slowest.ratio_to_floor;
}
BENCHMARK(BM_EverySiteRule)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RandomRange(0, 1);  // construct the generator outside the timings
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf(
      "slowest rule: %s, %.1f us of processor time per password, %.2f x its random "
      "blocks\n",
      g_slowest.domain.c_str(), g_slowest.seconds_per_password * 1e6, g_slowest.ratio_to_floor);
  std::printf("slowest to prepare: %s, %.2f ms\n", g_slowest_prepare.domain.c_str(),
              g_slowest_prepare.prepare_seconds * 1e3);
  std::printf("sites that cannot meet %u characters: %d of %zu\n", kRecommendedMinLength,
              g_below_recommended, SiteList::Bundled().size());
  return 0;
}
