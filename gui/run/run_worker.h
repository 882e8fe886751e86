// The worker thread of one generation run: it runs the engine with itself as
// the run's observer and posts every report to the run front end on the
// window's thread, its progress five times a second of the run and its
// records in a batch a second, without ever waiting for it.
#pragma once

#include <QThread>

#include <atomic>
#include <exception>
#include <vector>

#include "engine/generation_settings.h"
#include "engine/run_observer.h"
#include "gui/rules/run_results.h"

class FileTimeClock;
class FilterScreening;
class RandomSource;
class RunFrontEnd;

class RunWorker final : public QThread, private RunObserver {
 public:
  // Everything but `front_end` is used on the worker until it has stopped;
  // `cancel` is read between passwords.
  RunWorker(RunFrontEnd& front_end, const GenerationSettings& settings, FilterScreening& screening,
            RandomSource& random, FileTimeClock& clock, const std::atomic<bool>& cancel);

  // After the thread has finished: whether every password was made, and the
  // exception that left the run, if one did.
  bool Completed() const { return m_completed; }
  std::exception_ptr Failure() const { return m_failure; }

 private:
  void run() override;
  // Runs `report` on the front end's thread, after the reports posted before.
  template <class Report>
  void Post(Report report);
  void PostRecords();

  // --- RunObserver, on the worker
  void ShowMessage(std::string_view text, std::string_view caption, SettingField field) override;
  void BeginResults() override;
  void ShowBusy() override;
  void AddRecord(const PasswordRecord& record, std::uint32_t bits) override;
  void Progress(std::uint32_t made, std::uint32_t count) override;
  bool CancelRequested() override;
  void EndResults() override;
  void EndBusy() noexcept override;

  RunFrontEnd& m_frontEnd;
  const GenerationSettings m_settings;
  FilterScreening& m_screening;
  RandomSource& m_random;
  FileTimeClock& m_clock;
  const std::atomic<bool>& m_cancel;
  static constexpr std::uint32_t kReportsPerPost = 200 / kProgressIntervalMilliseconds;
  static constexpr std::uint32_t kPostsPerBatch = 5;

  std::vector<MadeRecord> m_batch;  // records not posted yet
  std::uint32_t m_reports = 0;      // progress reports so far
  bool m_completed = false;
  std::exception_ptr m_failure;
};
