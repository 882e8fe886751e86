// sha256_digest of a 10-byte word against the library's one-shot SHA-256
// calls, measured in the same binary; prints ours / the fastest of them.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/filter/digest.h"

namespace {

// Times five ways of hashing one fixed word and compares their best runs. Each BM_ function hands
// Measure a lambda that makes a single call, so the timed loop is the same for all of them. The
// reporter reduces the repetitions to a minimum per function, and main reads those minima once the
// benchmarks have run.
constexpr unsigned char kWord[10] = {'p', 'a', 's', 's', 'w', 'o', 'r', 'd', '1', '2'};

template <typename Digest>
void Measure(benchmark::State& state, Digest digest) {
  unsigned char out[HASH_DIGESTSIZE];
  for (auto _ : state) {
    digest(out);
    // Both barriers make the compiler treat the digest as used, so no call can be dropped as dead
    // work.
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_sha256_digest(benchmark::State& state) {
  Measure(state, [](unsigned char* out) { sha256_digest(kWord, sizeof kWord, out); });
}

void BM_SHA256(benchmark::State& state) {
  Measure(state, [](unsigned char* out) { SHA256(kWord, sizeof kWord, out); });
}

void BM_EVP_Digest_fetched_once(benchmark::State& state) {
  // Fetched before the loop and freed after it, so the algorithm lookup stays out of the timing.
  EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  Measure(state,
          [md](unsigned char* out) { EVP_Digest(kWord, sizeof kWord, out, nullptr, md, nullptr); });
  EVP_MD_free(md);
}

void BM_EVP_Digest_EVP_sha256(benchmark::State& state) {
  Measure(state, [](unsigned char* out) {
    EVP_Digest(kWord, sizeof kWord, out, nullptr, EVP_sha256(), nullptr);
  });
}

void BM_EVP_Q_digest(benchmark::State& state) {
  Measure(state, [](unsigned char* out) {
    std::size_t size = 0;
    EVP_Q_digest(nullptr, "SHA256", nullptr, kWord, sizeof kWord, out, &size);
  });
}

BENCHMARK(BM_sha256_digest)->Repetitions(5);
BENCHMARK(BM_SHA256)->Repetitions(5);
BENCHMARK(BM_EVP_Digest_fetched_once)->Repetitions(5);
BENCHMARK(BM_EVP_Digest_EVP_sha256)->Repetitions(5);
BENCHMARK(BM_EVP_Q_digest)->Repetitions(5);

// Shows the usual table and keeps each benchmark's best processor time per
// call over its repetitions.
class BestTimeReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Repetitions also yield aggregate runs such as mean and deviation, which are not timings of
      // their own; zero iterations would divide by zero.
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double per_call = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      // function_name carries no repetition suffix, so all five repetitions share one key: 52, 50
      // and 51 ns leave 50.
      auto [entry, added] = best.emplace(run.run_name.function_name, per_call);
      if (!added) entry->second = std::min(entry->second, per_call);
    }
  }
  std::map<std::string, double> best;  // seconds per call
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BestTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto ours = reporter.best.find("BM_sha256_digest");
  // A command-line filter may have left this benchmark out; then there is no ratio to print.
  if (ours == reporter.best.end()) return 0;
  std::string fastest;
  double fastest_time = 0;
  // The empty test admits the first candidate, since no time is below the initial 0.
  for (const auto& [name, time] : reporter.best)
    if (name != ours->first && (fastest.empty() || time < fastest_time)) {
      fastest = name;
      fastest_time = time;
    }
  if (fastest.empty()) return 0;
  // Skips the "BM_" prefix and turns seconds into nanoseconds.
  std::printf("sha256_digest of 10 bytes: %.1f ns; fastest library one-shot (%s): %.1f ns\n",
              ours->second * 1e9, fastest.c_str() + 3, fastest_time * 1e9);
  std::printf("sha256_digest / fastest one-shot: %.3f (target <= 1.15)\n",
              ours->second / fastest_time);
  return 0;
}
