#include "gui/run/run_worker.h"

#include <string>
#include <utility>

#include "common/platform/millisecond_clock.h"
#include "engine/generation_run.h"
#include "gui/run/run_front_end.h"

RunWorker::RunWorker(RunFrontEnd& front_end, const GenerationSettings& settings,
                     FilterScreening& screening, RandomSource& random, FileTimeClock& clock,
                     const std::atomic<bool>& cancel)
    : m_frontEnd(front_end),
      m_settings(settings),
      m_screening(screening),
      m_random(random),
      m_clock(clock),
      m_cancel(cancel) {
  setObjectName("runWorker");
}

void RunWorker::run() {
  try {
    m_completed =
        RunGeneration(m_settings, *this, m_screening, m_random, m_clock, SteadyMillisecondClock());
  } catch (...) {
    m_failure = std::current_exception();
  }
}

// Posted calls to one object from one thread arrive in the order they were
// posted; a front end that is gone drops them.
template <class Report>
void RunWorker::Post(Report report) {
  QMetaObject::invokeMethod(&m_frontEnd, std::move(report), Qt::QueuedConnection);
}

void RunWorker::PostRecords() {
  if (m_batch.empty()) return;
  Post([front_end = &m_frontEnd, records = std::move(m_batch)]() mutable {
    front_end->AddRecords(std::move(records));
  });
  m_batch = {};
}

void RunWorker::ShowMessage(std::string_view text, std::string_view caption, SettingField field) {
  Post([front_end = &m_frontEnd, text = std::string(text), caption = std::string(caption), field] {
    front_end->ShowRunMessage(text, caption, field);
  });
}

void RunWorker::BeginResults() {
  Post([front_end = &m_frontEnd] { front_end->BeginResults(); });
}

void RunWorker::ShowBusy() {
  Post([front_end = &m_frontEnd] { front_end->ShowBusy(); });
}

void RunWorker::AddRecord(const PasswordRecord& record, std::uint32_t bits) {
  m_batch.push_back({record, bits});
}

// The window hears of every kReportsPerPost-th progress report from the
// first on, five times a second of the run, and takes the records made so far
// with every kPostsPerBatch-th of those, once a second: often enough for the
// eye, seldom enough that repainting the progress and the grid costs the
// window little however fast the records come.
void RunWorker::Progress(std::uint32_t made, std::uint32_t count) {
  const std::uint32_t report = m_reports++;
  if (report % kReportsPerPost != 0) return;
  if (report % (kReportsPerPost * kPostsPerBatch) == 0) PostRecords();
  Post([front_end = &m_frontEnd, made, count] { front_end->ShowProgress(made, count); });
}

bool RunWorker::CancelRequested() { return m_cancel.load(std::memory_order_relaxed); }

void RunWorker::EndResults() {
  PostRecords();
  Post([front_end = &m_frontEnd] { front_end->EndResults(); });
}

void RunWorker::EndBusy() noexcept {
  Post([front_end = &m_frontEnd] { front_end->EndBusy(); });
}
