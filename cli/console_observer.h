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
  ConsoleObserver(std::FILE* out, std::FILE* err, bool tsv, bool quality, bool progress, std::uint32_t count)
      : out_(out), err_(err), tsv_(tsv), quality_(quality), progress_(progress), count_(count) {}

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
  bool FilterFailed() const { return filter_failed_; }

private:
  void DrawProgress();

  std::FILE* out_;
  std::FILE* err_;
  bool tsv_;
  bool quality_;
  bool progress_;
  std::uint32_t count_;
  std::uint32_t made_ = 0;
  bool busy_ = false;
  bool filter_failed_ = false;
  std::size_t progress_width_ = 0;
  std::string line_;  // reused for every tab-separated line
  HumanTable table_;
};
