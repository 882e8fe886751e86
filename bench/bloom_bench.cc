// Measures the filter engine against the floor it cannot go below, in the
// same run, and prints each figure as a ratio:
//   in-memory insert and check of 10-byte words / one SHA-256 digest of the
//     word (target <= 1.3; the filter, sized for 10,000 words, fits in the first-level cache);
//   on-disk check of a filter in the page cache / in-memory check (each
//     on-disk lookup is one pread per bit position).
#include "common/filter/bloom_filter.h"
#include "common/filter/digest.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kWordLength = 10;
constexpr std::size_t kWordCount = 4096;
constexpr std::uint64_t kFilterElements = 10'000;

struct Words {
  std::vector<std::array<char, kWordLength>> list;
  Words() : list(kWordCount) {
    std::mt19937 random(20261215);
    for (auto& word : list)
      for (char& c : word) c = static_cast<char>('a' + random() % 26);
  }
  const char* operator[](std::size_t i) const { return list[i % kWordCount].data(); }
};

const Words& TestWords() {
  static const Words words;
  return words;
}

// A scratch filter file holding every test word, removed at exit.
class FilterFile {
 public:
  FilterFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bloom-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    m_dir = pattern;
    CBloomFilter filter;
    filter.Create(Path().c_str(), false);
    filter.Allocate(kFilterElements, true);
    for (std::size_t i = 0; i < kWordCount; ++i) filter.Insert(TestWords()[i], kWordLength);
    filter.Close();
  }
  ~FilterFile() { std::filesystem::remove_all(m_dir); }
  std::string Path() const { return (m_dir / "filter").string(); }

 private:
  std::filesystem::path m_dir;
};

const FilterFile& SharedFilterFile() {
  static const FilterFile file;
  return file;
}

void Sha256Digest(benchmark::State& state) {
  const Words& words = TestWords();
  std::uint8_t digest[HASH_DIGESTSIZE];
  std::size_t i = 0;
  for (auto _ : state) {
    sha256_digest(words[i++], kWordLength, digest);
    benchmark::DoNotOptimize(digest);
  }
}

void InsertInMemory(benchmark::State& state) {
  CBloomFilter filter;
  filter.Open(SharedFilterFile().Path().c_str(), CBloomFilter::OpenMode::ReadOnly);
  filter.Load();
  const Words& words = TestWords();
  std::size_t i = 0;
  for (auto _ : state) filter.Insert(words[i++], kWordLength);
  filter.Reset();  // nothing to save
}

// Every word is present, so each check looks at all 7 bits: in the loaded
// array, or with one pread each on disk.
void Check(benchmark::State& state, bool inMemory) {
  CBloomFilter filter;
  filter.Open(SharedFilterFile().Path().c_str(), CBloomFilter::OpenMode::ReadOnly);
  if (inMemory) filter.Load();
  const Words& words = TestWords();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(filter.Check(words[i++], kWordLength));
}

BENCHMARK(Sha256Digest);
BENCHMARK(InsertInMemory);
BENCHMARK_CAPTURE(Check, InMemory, true);
BENCHMARK_CAPTURE(Check, OnDisk, false);

// Prints as usual and keeps each benchmark's processor time per iteration
// (the machine is shared, so wall-clock time would measure the neighbours).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) m_times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    const auto found = m_times.find(name);
    return found == m_times.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double digest = reporter.Time("Sha256Digest");
  const double insert = reporter.Time("InsertInMemory");
  const double check = reporter.Time("Check/InMemory");
  const double disk = reporter.Time("Check/OnDisk");
  if (digest > 0 && insert > 0)
    std::printf("in-memory insert / digest: %.2f (target <= 1.3)\n", insert / digest);
  if (digest > 0 && check > 0)
    std::printf("in-memory check / digest:  %.2f (target <= 1.3)\n", check / digest);
  if (check > 0 && disk > 0) std::printf("on-disk check / in-memory check: %.1f\n", disk / check);
  benchmark::Shutdown();
  return 0;
}
