// The main window's share of a long run: 65536 pronounceable passwords of
// length 128 with hyphenated forms and quality, made by the engine's own run
// and then fed through the window's observer calls (offscreen), with the
// progress calls such a run makes, ending with EndResults (which fits the
// rows and finishes the grid) and one paint of the visible window. Every
// record becomes a full row: status image, status colour (the records take
// the four statuses in turn), hyphenated cell and quality cell. Two figures,
// both measured in this binary:
//   window's side / engine's run                (processor time, target <= 5 %)
//   peak memory after the feed less the peak before it / bytes of the
//   records' text                                (target <= 2)
// The peak before the feed is that of the idle, painted window holding the
// records to feed, so the difference is what the window adds.
#include <benchmark/benchmark.h>

#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/discarding_observer.h"
#include "bench/random_block_floor.h"
#include "common/platform/process_memory.h"
#include "engine/generation_run.h"
#include "gui/application.h"
#include "gui/tarvok_dlg.h"

namespace {

constexpr std::uint32_t kPasswords = 65536;
constexpr std::uint32_t kLength = 128;
constexpr PasswordStatus kStatuses[] = {PasswordStatus::Ok, PasswordStatus::Unsafe,
                                        PasswordStatus::Bad, PasswordStatus::NotChecked};

struct MadeRecord {
  PasswordRecord record;
  std::uint32_t bits;
};

// Keeps what the run makes and counts its progress calls.
class CollectingObserver final : public DiscardingObserver {
 public:
  void AddRecord(const PasswordRecord& record, std::uint32_t bits) override {
    records.push_back({record, bits});
  }
  void Progress(std::uint32_t, std::uint32_t) override { ++progress_calls; }

  std::vector<MadeRecord> records;
  std::uint32_t progress_calls = 0;
};

std::unique_ptr<Prefs> g_prefs;
std::unique_ptr<CTarvokDlg> g_window;
CollectingObserver g_run;
double g_engine_seconds = 0, g_window_seconds = 0;
std::uint64_t g_peak_idle = 0, g_peak_after = 0, g_text_bytes = 0;

void BM_EngineRun(benchmark::State& state) {
  GenerationSettings settings;  // pronounceable, all four sets required, hyphenated, quality
  settings.NumOfPass = kPasswords;
  settings.MinPassLen = settings.MaxPassLen = kLength;
  for (auto _ : state) {
    g_run.records.clear();
    g_run.records.reserve(kPasswords);
    FilterScreening screening(g_run);
    const double start = ThreadCpuSeconds();
    if (!RunGeneration(settings, g_run, screening) || g_run.failed)
      state.SkipWithError("run failed");
    g_engine_seconds = ThreadCpuSeconds() - start;
  }
  for (std::size_t i = 0; i < g_run.records.size(); ++i) {
    PasswordRecord& record = g_run.records[i].record;
    record.Status = kStatuses[i % std::size(kStatuses)];
    g_text_bytes += record.Password.size() + record.Hyphenated.size();
  }
}
BENCHMARK(BM_EngineRun)->Iterations(1)->Unit(benchmark::kSecond);

void BM_WindowSide(benchmark::State& state) {
  // As often as the run called Progress, spread over the records.
  const std::size_t records_per_progress =
      g_run.records.size() / std::max<std::uint32_t>(g_run.progress_calls, 1) + 1;
  for (auto _ : state) {
    g_window->grab();
    g_peak_idle = PeakResidentBytes();
    const double start = ThreadCpuSeconds();
    g_window->BeginResults();
    g_window->ShowBusy();
    for (std::size_t i = 0; i < g_run.records.size(); ++i) {
      if (i > 0 && i % records_per_progress == 0)
        g_window->Progress(static_cast<std::uint32_t>(i), kPasswords);
      g_window->AddRecord(g_run.records[i].record, g_run.records[i].bits);
    }
    g_window->EndResults();
    g_window->EndBusy();
    benchmark::DoNotOptimize(g_window->grab());
    g_window_seconds = ThreadCpuSeconds() - start;
    g_peak_after = PeakResidentBytes();
    if (g_window->Results().size() != g_run.records.size()) state.SkipWithError("rows lost");
  }
}
BENCHMARK(BM_WindowSide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Application application(argc, argv);
  g_prefs = std::make_unique<Prefs>();
  g_prefs->AutoDelete = 1;
  g_prefs->Algorithm = 1;  // pronounceable, with the hyphenated column
  g_prefs->ShowHyphen = 1;
  g_prefs->CalcQuality = 1;
  g_prefs->ItemUnsafeFg = MakeColourRef(160, 160, 0);
  g_prefs->ItemBadFg = MakeColourRef(160, 0, 0);
  g_window = std::make_unique<CTarvokDlg>(*g_prefs);
  g_window->show();
  QCoreApplication::processEvents();

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_engine_seconds > 0 && g_window_seconds > 0) {
    std::printf("window's side / engine's run: %.2f %% (%.3f s / %.3f s, %u progress calls)\n",
                100 * g_window_seconds / g_engine_seconds, g_window_seconds, g_engine_seconds,
                g_run.progress_calls);
  }
  if (g_text_bytes > 0 && g_peak_after > 0) {
    std::printf("peak memory added by the window / records' text: %.2f (%.1f MB / %.1f MB)\n",
                static_cast<double>(g_peak_after - g_peak_idle) / g_text_bytes,
                (g_peak_after - g_peak_idle) / 1e6, g_text_bytes / 1e6);
  }
  g_window.reset();
  return 0;
}
