// tarvok-cli's side of a generation run: records to standard output,
// messages and the progress line to standard error.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/record_output.h"
#include "engine/filter_screening.h"
#include "engine/run_observer.h"

class ConsoleObserver final : public RunObserver, public ScreeningObserver {
 public:
  // `progress`: whether a progress line may be drawn on `err` (a terminal that
  // the records do not go to); `count` is the number of passwords asked for.
  ConsoleObserver(std::FILE* out, std::FILE* err, bool tsv, bool quality, bool progress,
                  std::uint32_t count)
      : m_out(out),
        m_err(err),
        m_tsv(tsv),
        m_quality(quality),
        m_progress(progress),
        m_count(count) {}

  void ShowMessage(std::string_view text, std::string_view caption, DialogField field) override;
  void BeginResults() override {}
  void ShowBusy() override;
  void AddRecord(const PasswordRecord& record, std::uint32_t bits) override;
  void EndResults() override;
  void EndBusy() noexcept override;

  void FilterSwitchedOff() override {}
  void ShowSystemError(const CWin32Error& error, std::string_view caption) override;
  void ShowFilterWarning(std::string_view text, std::string_view caption) override;

  // Whether the filter failed, so that passwords may be missing.
  bool FilterFailed() const { return m_filterFailed; }

 private:
  void DrawProgress();

  std::FILE* m_out;
  std::FILE* m_err;
  bool m_tsv;
  bool m_quality;
  bool m_progress;
  std::uint32_t m_count;
  std::uint32_t m_made = 0;
  bool m_busy = false;
  bool m_filterFailed = false;
  std::size_t m_progressWidth = 0;
  std::string m_line;  // reused for every tab-separated line
  HumanTable m_table;
};
