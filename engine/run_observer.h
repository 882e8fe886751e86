// The front end's side of a generation run: messages, the rows of results
// and the busy indication, called in the run's fixed order.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/generation_settings.h"
#include "engine/password_record.h"

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // A warning for bad settings, no usable symbol set or a generator failure;
  // then focus on `field` (DialogField::None after a generator failure).
  virtual void ShowMessage(std::string_view text, std::string_view caption, DialogField field) = 0;
  // Once, after every check has passed and before the first password.
  virtual void BeginResults() = 0;
  // At most once per run, when the run has taken about half a second.
  virtual void ShowBusy() = 0;
  // Once per kept password, in generation order; `bits` is the unclamped
  // quality, 0 when quality is off.
  virtual void AddRecord(const PasswordRecord& record, std::uint32_t bits) = 0;
  // Once when the loop ends or the generator fails.
  virtual void EndResults() = 0;
  // On every way out of a run that called ShowBusy, exceptions included.
  virtual void EndBusy() noexcept = 0;
};
