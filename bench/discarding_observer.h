// A front end for benchmark runs: it keeps nothing, but notes any message,
// so that a benchmark can tell a failed run from a fast one.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/filter_screening.h"
#include "engine/run_observer.h"

class DiscardingObserver : public RunObserver, public ScreeningObserver {
 public:
  void ShowMessage(std::string_view, std::string_view, SettingField) override { failed = true; }
  void BeginResults() override {}
  void ShowBusy() override {}
  void AddRecord(const PasswordRecord& record, std::uint32_t bits) override {
    benchmark::DoNotOptimize(record.Status);
    benchmark::DoNotOptimize(record.Password.data());
    benchmark::DoNotOptimize(record.Hyphenated.data());
    benchmark::DoNotOptimize(bits);
  }
  void EndResults() override {}
  void EndBusy() noexcept override {}
  void FilterSwitchedOff() override {}
  void ShowSystemError(const SystemError&, std::string_view) override { failed = true; }
  void ShowFilterWarning(std::string_view, std::string_view) override { failed = true; }

  bool failed = false;
};
