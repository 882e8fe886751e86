// The front end's side of a generation run: messages, the rows of results,
// the busy indication and the progress, called in the run's fixed order.
// Every call comes on the thread that called RunGeneration, during that call.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/generation_settings.h"
#include "engine/password_record.h"

// The least time between two Progress calls of a run.
inline constexpr std::uint64_t kProgressIntervalMilliseconds = 20;

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // A warning for bad settings, no usable symbol set or a generator failure;
  // then focus on `field` (SettingField::None after a generator failure).
  virtual void ShowMessage(std::string_view text, std::string_view caption, SettingField field) = 0;
  // Once, after every check has passed and before the first password.
  virtual void BeginResults() = 0;
  // At most once per run, when the run has taken about half a second.
  virtual void ShowBusy() = 0;
  // Once per kept password, in generation order; `bits` is the unclamped
  // quality, 0 when quality is off.
  virtual void AddRecord(const PasswordRecord& record, std::uint32_t bits) = 0;
  // Between two passwords, at most once every kProgressIntervalMilliseconds
  // of the run's time of day: `made` of the `count` passwords asked for are
  // done, dropped ones included.
  virtual void Progress(std::uint32_t made, std::uint32_t count) {
    static_cast<void>(made);
    static_cast<void>(count);
  }
  // Asked between two passwords, after Progress: true ends the run there.
  // The records made so far stay, EndResults and EndBusy follow as after the
  // last password, and RunGeneration returns false.
  virtual bool CancelRequested() { return false; }
  // Once when the loop ends (after the last password or a cancel) or the
  // generator fails.
  virtual void EndResults() = 0;
  // On every way out of a run that called ShowBusy, exceptions included.
  virtual void EndBusy() noexcept = 0;
};
