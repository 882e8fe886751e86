#include "engine/generation_run.h"

#include <memory>
#include <string_view>

#include "engine/password_generator.h"
#include "engine/password_rating.h"

namespace {

// The message of a generator that gives up on a password.
constexpr std::string_view kGeneratorGaveUpText =
    "Application is unable to generate a word. Try to decrease an amount of excluded symbols";

// The busy indication: shown at most once per run, ended on every way out.
class BusyScope {
 public:
  BusyScope(RunObserver& observer, std::uint64_t start)
      : m_observer(observer),
        m_startSeconds(start / kFileTimeTicksPerSecond),
        m_startMilliseconds(start / kFileTimeTicksPerMillisecond % 1000) {}
  ~BusyScope() {
    if (m_shown) m_observer.EndBusy();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

  // Shows the indication once the time of day has moved on to a later second,
  // or more than 500 ms past the start within the same second.
  void Check(std::uint64_t now) {
    if (m_shown) return;
    // A start at 10.200 s shows the indication from 10.701 s on. A start at 10.700 s would need
    // 1200 ms within its second, which the remainder never reaches, so there the change to 11.000
    // s shows it after only 300 ms.
    if (now / kFileTimeTicksPerSecond > m_startSeconds ||
        now / kFileTimeTicksPerMillisecond % 1000 > m_startMilliseconds + 500) {
      m_observer.ShowBusy();
      m_shown = true;
    }
  }

 private:
  RunObserver& m_observer;
  std::uint64_t m_startSeconds;
  std::uint64_t m_startMilliseconds;
  bool m_shown = false;
};

// Paces the observer's Progress calls by the run's time of day. A clock set
// back starts the interval afresh rather than silencing the progress.
class ProgressPace {
 public:
  ProgressPace(RunObserver& observer, std::uint64_t start) : m_observer(observer), m_last(start) {}

  void Check(std::uint64_t now, std::uint32_t made, std::uint32_t count) {
    // Tested first because the subtraction below is unsigned: an earlier `now` would wrap to a
    // huge interval and report at once.
    if (now < m_last) {
      m_last = now;
    } else if (now - m_last >= kInterval) {
      // The next interval counts from this report, so a slow password is not followed by a burst
      // of overdue ones.
      m_last = now;
      m_observer.Progress(made, count);
    }
  }

 private:
  static constexpr std::uint64_t kInterval =
      kProgressIntervalMilliseconds * kFileTimeTicksPerMillisecond;
  RunObserver& m_observer;
  std::uint64_t m_last;
};

}  // namespace

bool RunGeneration(const GenerationSettings& settings, RunObserver& observer,
                   FilterScreening& screening, RandomSource& random, FileTimeClock& clock,
                   MillisecondClock& generator_clock) {
  const std::uint64_t start = clock.Now();
  BusyScope busy(observer, start);

  const auto validated = ValidateSettings(settings);
  if (const auto* error = std::get_if<ValidationError>(&validated)) {
    observer.ShowMessage(error->text, error->caption, error->field);
    return false;
  }
  const auto chosen =
      MakeGenerator(settings, std::get<SymbolSetMask>(validated), {random, generator_clock});
  if (const auto* error = std::get_if<ValidationError>(&chosen)) {
    observer.ShowMessage(error->text, error->caption, error->field);
    return false;
  }
  PasswordGenerator& generator = *std::get<std::unique_ptr<PasswordGenerator>>(chosen);
  const FilterState filter = screening.RefreshFilter(settings);
  if (filter == FilterState::Failed) return false;
  const RatingSteps rating = RatingStepsOf(settings, screening, filter);

  observer.BeginResults();
  PasswordRecord record;  // reused, so that a run allocates nothing per password
  record.Entropy = generator.Entropy();
  record.Password.reserve(4 * kMaxLength);
  ProgressPace progress(observer, start);
  bool cancelled = false;
  for (std::uint32_t i = 0; i < settings.NumOfPass; ++i) {
    const std::uint64_t now = clock.Now();
    busy.Check(now);
    if (i > 0) {
      progress.Check(now, i, settings.NumOfPass);
      if (observer.CancelRequested()) {
        cancelled = true;
        break;
      }
    }
    if (!generator.MakePassword(record)) {
      observer.EndResults();
      observer.ShowMessage(kGeneratorGaveUpText, "Invalid conditions", SettingField::None);
      return false;
    }
    const std::uint32_t bits = ScreenAndRatePassword(record, rating);
    if (record.Status == PasswordStatus::CheckFailed) continue;
    observer.AddRecord(record, bits);
  }
  observer.EndResults();
  return !cancelled;
}

bool RunGeneration(const GenerationSettings& settings, RunObserver& observer,
                   FilterScreening& screening) {
  // These sources are shared by the whole process and the random generator behind them serves one
  // thread, so runs started here must not overlap.
  return RunGeneration(settings, observer, screening, ProcessRandomSource(), SystemFileTimeClock(),
                       SteadyMillisecondClock());
}
