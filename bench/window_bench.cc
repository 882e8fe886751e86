// The main window's share of a long run: 65536 pronounceable passwords of
// length 128 with hyphenated forms and quality, run by the window itself
// (offscreen) as Generate runs it, on its worker thread, from the click to
// the grid finished and painted once more. Every record becomes a full row:
// status image, hyphenated cell and quality cell. The figures, all measured
// in this binary:
//   window's side / engine's run     processor time of the window's thread
//                                    during the run, against the same run of
//                                    the engine alone (target <= 5 %)
//   worker / engine's run alone      the rest of the process during the run,
//                                    the worker, against the engine alone:
//                                    what handing the records over adds
//   peak memory added / records' text    (target <= 2)
//   Generate to the first paint of the progress window, and the longest the
//   window's thread was busy at one go during the run (wall clock)
// The peak before the run is that of the idle, painted window, so the
// difference is what the run's records and rows add.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "bench/discarding_observer.h"
#include "bench/random_block_floor.h"
#include "common/platform/process_memory.h"
#include "engine/generation_run.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/prefs_store.h"
#include "gui/window/application.h"
#include "gui/window/main_window.h"

namespace {

constexpr std::uint32_t kPasswords = 65536;
constexpr std::uint32_t kLength = 128;

using WallClock = std::chrono::steady_clock;

// The interval of the ticks that watch the window's thread during the run:
// short enough to see a stall, long enough to cost the thread little.
constexpr int kTickMilliseconds = 50;

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Milliseconds(WallClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Notes when the progress window is first painted.
class FirstPaintWatch : public QObject {
 public:
  std::optional<WallClock::time_point> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted && event->type() == QEvent::Paint && watched->objectName() == "runProgress")
      painted = WallClock::now();
    return false;
  }
};

std::unique_ptr<Prefs> g_prefs;
std::unique_ptr<CTarvokDlg> g_window;
double g_engine_seconds = 0, g_window_seconds = 0, g_worker_seconds = 0;
double g_first_paint_ms = -1, g_longest_busy_ms = 0;
std::uint64_t g_peak_idle = 0, g_peak_after = 0, g_text_bytes = 0;

GenerationSettings LongRun() {
  GenerationSettings settings;  // pronounceable, all four sets required, hyphenated, quality
  settings.NumOfPass = kPasswords;
  settings.MinPassLen = settings.MaxPassLen = kLength;
  return settings;
}

void BM_EngineRun(benchmark::State& state) {
  for (auto _ : state) {
    DiscardingObserver observer;
    FilterScreening screening(observer);
    const double start = ThreadCpuSeconds();
    if (!RunGeneration(LongRun(), observer, screening) || observer.failed)
      state.SkipWithError("run failed");
    g_engine_seconds = ThreadCpuSeconds() - start;
  }
}
BENCHMARK(BM_EngineRun)->Iterations(1)->Unit(benchmark::kSecond);

void BM_WindowRun(benchmark::State& state) {
  auto* generate = g_window->findChild<QPushButton*>(QString::number(kGenerateButton));
  for (auto _ : state) {
    g_window->grab();
    g_peak_idle = PeakResidentBytes();
    FirstPaintWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    QEventLoop loop;
    // Ticks while the run is on: the longest gap between two, less the
    // interval, is the longest the window's thread was busy at one go.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMilliseconds);
    WallClock::time_point last_tick = WallClock::now();
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const WallClock::time_point now = WallClock::now();
      g_longest_busy_ms =
          std::max(g_longest_busy_ms, Milliseconds(now - last_tick) - kTickMilliseconds);
      last_tick = now;
      if (!g_window->Running()) loop.quit();
    });

    const double thread_start = ThreadCpuSeconds();
    const double process_start = ProcessCpuSeconds();
    const WallClock::time_point clicked = WallClock::now();
    generate->click();
    tick.start();
    loop.exec();
    benchmark::DoNotOptimize(g_window->grab());
    g_window_seconds = ThreadCpuSeconds() - thread_start;
    g_worker_seconds = ProcessCpuSeconds() - process_start - g_window_seconds;
    g_peak_after = PeakResidentBytes();
    QCoreApplication::instance()->removeEventFilter(&watch);
    if (watch.painted) g_first_paint_ms = Milliseconds(*watch.painted - clicked);
    if (g_window->Results().size() != kPasswords) state.SkipWithError("rows lost");
  }
  for (const PasswordRecord& record : g_window->Results())
    g_text_bytes += record.Password.size() + record.Hyphenated.size();
}
BENCHMARK(BM_WindowRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Application application(argc, argv);
  g_prefs = std::make_unique<Prefs>(FirstRunPrefs());  // pronounceable, hyphenated, quality
  g_prefs->settings.NumOfPass = kPasswords;
  g_prefs->settings.MinPassLen = g_prefs->settings.MaxPassLen = kLength;
  g_window = std::make_unique<CTarvokDlg>(*g_prefs);
  g_window->show();
  QCoreApplication::processEvents();

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_engine_seconds > 0 && g_window_seconds > 0) {
    std::printf("window's side / engine's run: %.2f %% (%.3f s / %.3f s)\n",
                100 * g_window_seconds / g_engine_seconds, g_window_seconds, g_engine_seconds);
    std::printf(
        "worker (the rest of the process) / engine's run alone: %.2f %% (%.3f s / %.3f s)\n",
        100 * g_worker_seconds / g_engine_seconds, g_worker_seconds, g_engine_seconds);
  }
  if (g_text_bytes > 0 && g_peak_after > 0) {
    std::printf("peak memory added by the run / records' text: %.2f (%.1f MB / %.1f MB)\n",
                static_cast<double>(g_peak_after - g_peak_idle) / g_text_bytes,
                (g_peak_after - g_peak_idle) / 1e6, g_text_bytes / 1e6);
  }
  if (g_first_paint_ms >= 0) {
    std::printf("Generate to the first paint of the progress window: %.1f ms\n", g_first_paint_ms);
  }
  std::printf("longest the window's thread was busy at one go during the run: %.1f ms\n",
              g_longest_busy_ms);
  g_window.reset();
  return 0;
}
