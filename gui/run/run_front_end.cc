#include "gui/run/run_front_end.h"

#include <utility>

#include "common/platform/system_clock.h"
#include "common/platform/system_error.h"
#include "common/support/internal_error.h"
#include "engine/random_source.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/run/run_progress.h"
#include "gui/run/run_worker.h"

// The screening's front end: its reports come on the thread that screens, the
// worker during a run and the window's thread between runs, and reach the
// window's thread in order.
class RunFrontEnd::Screening final : public ScreeningObserver {
 public:
  explicit Screening(RunFrontEnd& front_end) : m_frontEnd(front_end) {}

  void FilterSwitchedOff() override {
    OnWindowThread([front_end = &m_frontEnd] { emit front_end->FilterSwitchedOff(); });
  }
  // The screening's errors are all about the filter file of the run (or of
  // the typed password) being screened.
  void ShowSystemError(const SystemError& error, std::string_view caption) override {
    const char* action = caption == kFilterOpenCaption ? "open the filter" : "read the filter";
    OnWindowThread([error, action, file = m_frontEnd.m_filterFile, caption = std::string(caption)] {
      ShowFileErrorBox(action, file, error, caption, ActiveWindow());
    });
  }
  void ShowFilterWarning(std::string_view text, std::string_view caption) override {
    OnWindowThread([window = &m_frontEnd.m_window, text = std::string(text),
                    caption = std::string(caption)] { ShowWarningBox(text, caption, window); });
  }

 private:
  // Runs `report` now on the window's thread, or posts it there from the
  // worker.
  template <class Report>
  void OnWindowThread(Report report) {
    // Between runs the caller is already on the window's thread, so the report runs before the
    // screening goes on; queued, it would appear only after the typed password had been dealt
    // with.
    if (QThread::currentThread() == m_frontEnd.thread()) {
      report();
    } else {
      QMetaObject::invokeMethod(&m_frontEnd, std::move(report), Qt::QueuedConnection);
    }
  }

  RunFrontEnd& m_frontEnd;
};

// m_screening takes a reference to the observer, so m_screeningObserver has to stay declared
// before it: members are built in that order and destroyed in reverse.
RunFrontEnd::RunFrontEnd(QWidget& window, RunResults& results)
    : m_window(window),
      m_results(results),
      m_screeningObserver(std::make_unique<Screening>(*this)),
      m_screening(*m_screeningObserver),
      m_clock(&SystemFileTimeClock()),
      m_random(&ProcessRandomSource()) {}

RunFrontEnd::~RunFrontEnd() {
  if (!m_worker) return;
  Cancel();
  // The worker uses m_screening, m_cancel and the run sources by reference, so it must have
  // stopped before the members are destroyed.
  m_worker->wait();
}

void RunFrontEnd::SetRunSources(FileTimeClock& clock, RandomSource& random) {
  if (Running()) raise_internal_error(__FILE__, __LINE__);
  m_clock = &clock;
  m_random = &random;
}

bool RunFrontEnd::Start(const GenerationSettings& settings) {
  if (Running()) return false;
  m_settings = settings;
  m_filterFile = settings.FilterFile;
  // Cleared before the worker exists, so a Cancel left over from the last run cannot stop this
  // one.
  m_cancel = false;
  m_worker =
      std::make_unique<RunWorker>(*this, m_settings, m_screening, *m_random, *m_clock, m_cancel);
  // The signal is emitted on the worker and queued to this object like the reports, so
  // OnWorkerFinished runs after all of them.
  connect(m_worker.get(), &QThread::finished, this, &RunFrontEnd::OnWorkerFinished);
  m_worker->start();
  return true;
}

void RunFrontEnd::Cancel() { m_cancel = true; }

std::optional<RatingSteps> RunFrontEnd::PrepareTypedScreening(const GenerationSettings& settings) {
  if (Running()) raise_internal_error(__FILE__, __LINE__);
  m_filterFile = settings.FilterFile;
  const FilterState filter = m_screening.RefreshFilter(settings);
  if (filter == FilterState::Failed) return std::nullopt;
  return RatingStepsOf(settings, m_screening, filter);
}

// --- The run's reports

void RunFrontEnd::ShowRunMessage(const std::string& text, const std::string& caption,
                                 SettingField field) {
  ShowWarningBox(text, caption, &m_window);
  emit FieldToFocus(field);
}

void RunFrontEnd::BeginResults() { m_results.BeginResults(m_settings); }

void RunFrontEnd::ShowBusy() {
  // A second call would save the wait cursor as the window's own, and EndBusy would then restore
  // that.
  if (m_busy) return;
  m_busy = true;
  if (m_window.testAttribute(Qt::WA_SetCursor)) m_cursorBeforeBusy = m_window.cursor();
  m_window.setCursor(Qt::WaitCursor);
}

void RunFrontEnd::AddRecords(std::vector<MadeRecord> records) {
  m_results.AddRecords(std::move(records));
}

void RunFrontEnd::ShowProgress(std::uint32_t made, std::uint32_t count) {
  if (!m_progress) {
    m_progress = std::make_unique<RunProgressDialog>(count, &m_window);
    connect(m_progress.get(), &RunProgressDialog::CancelRequested, this, &RunFrontEnd::Cancel);
    // Gives the progress window an arrow of its own while the main window shows the wait cursor.
    m_progress->setCursor(Qt::ArrowCursor);
    m_progress->show();
  }
  m_progress->SetMade(made);
}

void RunFrontEnd::EndResults() {
  CloseProgress();
  m_results.EndResults();
}

// Does nothing to the cursor unless ShowBusy came first. A window that had its own cursor gets it
// back; otherwise the cursor is unset, so that it follows the parent's again.
void RunFrontEnd::EndBusy() {
  CloseProgress();
  if (!std::exchange(m_busy, false)) return;
  if (m_cursorBeforeBusy) {
    m_window.setCursor(*std::exchange(m_cursorBeforeBusy, std::nullopt));
  } else {
    m_window.unsetCursor();
  }
}

void RunFrontEnd::CloseProgress() {
  if (!m_progress) {
    return;
  }
  // Where no window manager hands the focus back (or one that does not),
  // closing the active progress window would leave no window active and the
  // main window's shortcuts would go nowhere.
  const bool progressWasActive = m_progress->isActiveWindow();
  // Whether the window was active has to be asked before this line destroys it.
  m_progress.reset();
  if (progressWasActive) {
    m_window.activateWindow();
  }
}

void RunFrontEnd::OnWorkerFinished() {
  // The finished signal is sent from the thread while it is still winding up, and destroying a
  // QThread that still runs is fatal.
  m_worker->wait();
  // Emptying m_worker first makes Running() false before the signal or the exception leaves, so a
  // slot on RunFinished can start the next run. The local pointer keeps the worker alive for the
  // two reads below.
  const std::unique_ptr<RunWorker> worker = std::move(m_worker);
  CloseProgress();
  // A failed run sends no RunFinished; the exception takes its place.
  if (const std::exception_ptr failure = worker->Failure()) std::rethrow_exception(failure);
  emit RunFinished(worker->Completed());
}
