// tarvok-cli's side of a generation run: records to standard output,
// messages and the progress line to standard error; a termination signal
// cancels the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/record_output.h"
#include "common/platform/termination_signals.h"
#include "engine/filter_screening.h"
#include "engine/run_observer.h"

// "caption: text" and a line feed, as messages are printed.
std::string MessageLine(std::string_view text, std::string_view caption);
// The system's text for the error.
std::string_view SystemErrorText(const SystemError& error);

class ConsoleObserver final : public RunObserver, public ScreeningObserver {
 public:
  // `progress`: whether a progress line may be drawn on `err` (a terminal that
  // the records do not go to); `stop`: the run ends once it has a signal.
  ConsoleObserver(std::FILE* out, std::FILE* err, RecordFormat format, bool quality, bool progress,
                  const TerminationSignalFlag& stop)
      : m_out(out),
        m_err(err),
        m_format(format),
        m_quality(quality),
        m_progress(progress),
        m_stop(stop) {}

  void ShowMessage(std::string_view text, std::string_view caption, SettingField field) override;
  void BeginResults() override {}
  void ShowBusy() override;
  void AddRecord(const PasswordRecord& record, std::uint32_t bits) override;
  void Progress(std::uint32_t made, std::uint32_t count) override;
  bool CancelRequested() override { return m_stop.Arrived() != 0; }
  void EndResults() override;
  void EndBusy() noexcept override;

  void FilterSwitchedOff() override {}
  void ShowSystemError(const SystemError& error, std::string_view caption) override;
  void ShowFilterWarning(std::string_view text, std::string_view caption) override;

  // Whether the filter failed, so that passwords may be missing.
  bool FilterFailed() const { return m_filterFailed; }

 private:
  std::FILE* m_out;
  std::FILE* m_err;
  RecordFormat m_format;
  bool m_quality;
  bool m_progress;
  const TerminationSignalFlag& m_stop;
  bool m_busy = false;
  bool m_filterFailed = false;
  std::size_t m_progressWidth = 0;
  std::string m_line;  // reused for every tab-separated line
  HumanTable m_table;
};
