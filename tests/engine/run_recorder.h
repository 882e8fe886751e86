// A front end for tests of whole runs: it keeps the messages, the field of
// the last one and the records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/filter_screening.h"
#include "engine/run_observer.h"

class RunRecorder final : public RunObserver, public ScreeningObserver {
 public:
  std::vector<std::string> messages;  // "caption: text"
  SettingField field = SettingField::None;
  std::vector<PasswordRecord> records;

  void ShowMessage(std::string_view text, std::string_view caption, SettingField f) override {
    messages.push_back(std::string(caption) + ": " + std::string(text));
    field = f;
  }
  void BeginResults() override {}
  void ShowBusy() override {}
  void AddRecord(const PasswordRecord& record, std::uint32_t) override {
    records.push_back(record);
  }
  void EndResults() override {}
  void EndBusy() noexcept override {}
  void FilterSwitchedOff() override {}
  void ShowSystemError(const SystemError&, std::string_view caption) override {
    messages.push_back(std::string(caption));
  }
  void ShowFilterWarning(std::string_view text, std::string_view caption) override {
    messages.push_back(std::string(caption) + ": " + std::string(text));
  }
};
