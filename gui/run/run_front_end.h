// The run front end of the main window, the one road for generation runs:
// it starts each run on a worker thread of its own, brings what the run
// reports to the window's thread, shows the wait cursor, the progress window
// and the run's messages, and keeps the filter screening, which a run uses
// on its worker and the user's-passwords mode between runs.
#pragma once

#include <QCursor>
#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/filter_screening.h"
#include "engine/generation_settings.h"
#include "engine/password_rating.h"
#include "gui/rules/run_results.h"

class FileTimeClock;
class QWidget;
class RandomSource;
class RunProgressDialog;
class RunWorker;

// The engine is not thread-safe, so the front end holds to one rule: while
// a run is on, only its worker calls the engine. It starts no run while one
// is on, refuses to screen a typed password while one is on, and waits for
// the worker before it goes. The worker never waits for the window's
// thread: it posts each report (queued calls, in the run's order) and reads
// the cancel flag, so the window stays responsive and a closing window can
// always wait for its worker.
class RunFrontEnd : public QObject {
  Q_OBJECT

 public:
  // Boxes and the progress window belong to `window`, which also shows the
  // wait cursor; the records go to `results`. Both outlive the front end.
  RunFrontEnd(QWidget& window, RunResults& results);
  // A run still on is cancelled and waited for; its later reports are
  // dropped.
  ~RunFrontEnd() override;
  RunFrontEnd(const RunFrontEnd&) = delete;
  RunFrontEnd& operator=(const RunFrontEnd&) = delete;

  // The time of day that runs read for the busy rule and the pace of their
  // progress, and the random source they draw from: the system's and the
  // process's unless a test sets its own (kept, not owned). Only between
  // runs.
  void SetRunSources(FileTimeClock& clock, RandomSource& random);

  // Whether a run is on: from Start until its worker has stopped and
  // RunFinished has been sent.
  bool Running() const { return m_worker != nullptr; }

  // Starts a run of `settings` on a worker thread and returns at once; false
  // (nothing starts) while a run is on.
  bool Start(const GenerationSettings& settings);
  // Asks the run on to stop after its current password; Cancel and the
  // close button of the progress window come here too.
  void Cancel();

  // Prepares the screening of a password the user typed, on the window's
  // thread, with the filter `settings` ask for: nullopt when the filter
  // could not be opened (reported), else the rating steps that screen with
  // it (none without filtering; quality and guesses off), good until the
  // next run starts. A call while a run is on is an internal error.
  std::optional<RatingSteps> PrepareTypedScreening(const GenerationSettings& settings);

 signals:
  // A run's message box has been closed; the field it is about gets the
  // focus.
  void FieldToFocus(SettingField field);
  // The run found "Enable Bloom-filter" on without a filter file named.
  void FilterSwitchedOff();
  // The worker has stopped; `completed` when every password was made. An
  // exception that left the run is thrown on this thread instead.
  void RunFinished(bool completed);

 private:
  friend class RunWorker;
  class Screening;

  // --- The run's reports, posted by the worker, on the window's thread.
  void ShowRunMessage(const std::string& text, const std::string& caption, SettingField field);
  void BeginResults();
  void ShowBusy();
  void AddRecords(std::vector<MadeRecord> records);
  // The progress window shows from the first report on: once a run has
  // lasted a report interval, so a short run never flashes it.
  void ShowProgress(std::uint32_t made, std::uint32_t count);
  void EndResults();
  void EndBusy();
  void OnWorkerFinished();
  void CloseProgress();

  QWidget& m_window;
  RunResults& m_results;
  std::unique_ptr<Screening> m_screeningObserver;
  FilterScreening m_screening;
  FileTimeClock* m_clock;
  RandomSource* m_random;
  GenerationSettings m_settings;  // of the run on
  // The filter file being screened with: set before a run or a typed
  // password's screening, read by the screening's reports.
  std::string m_filterFile;
  std::atomic<bool> m_cancel{false};
  std::unique_ptr<RunWorker> m_worker;
  std::unique_ptr<RunProgressDialog> m_progress;
  bool m_busy = false;
  std::optional<QCursor> m_cursorBeforeBusy;  // nullopt: the window had none of its own
};
