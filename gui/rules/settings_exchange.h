// The exchange between the main window's settings controls and the
// settings they edit: reading the controls and showing the values, both in
// the fixed order of one table of control and setting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/generation_settings.h"
#include "gui/rules/check_state.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/window_settings.h"

// What the exchange needs of the controls; the window implements it over its
// widgets, tests over a table.
class DialogControls {
 public:
  virtual ~DialogControls() = default;
  virtual std::string GetText(ControlId id) const = 0;
  virtual void SetText(ControlId id, std::string_view text) = 0;
  virtual CheckState GetCheck(ControlId id) const = 0;
  virtual void SetCheck(ControlId id, CheckState state) = 0;
  // The algorithm whose radio button is checked; none when none is. Setting
  // none unchecks them all.
  virtual std::optional<GenerationAlgorithm> GetAlgorithm() const = 0;
  virtual void SetAlgorithm(std::optional<GenerationAlgorithm> algorithm) = 0;
  // The capitalisation the capitals list shows.
  virtual Capitalisation GetCapitalisation() const = 0;
  virtual void SetCapitalisation(Capitalisation capitalise) = 0;
  // A step of the exchange failed at control `id`: beep and focus it.
  virtual void ExchangeFailed(ControlId id) = 0;
  // The text of control `id` cannot be taken: show `text` in a warning box
  // with `caption`, then focus the control with its whole text selected.
  virtual void ExchangeRefused(ControlId id, std::string_view text, std::string_view caption) = 0;
};

// Reads the controls into `values` in a fixed order: filter path; capital,
// small, numerals and special states; maximum, minimum and count; the
// algorithm; show hyphenated, paranoid, filter and quality; exclude and
// include; then the passphrase's words, separator, random separator,
// capitals, added digit and symbol and word list. A failing step (a number
// field without a number) is reported through ExchangeFailed; an exclude or
// include text the engine refuses (ValidateSymbolText) through
// ExchangeRefused with the engine's message and caption. Either ends the
// reading: later steps are skipped and their values stay as they were.
// Returns false after a failure.
bool ReadControls(DialogControls& controls, WindowSettings& values);

// Shows `values` in the controls, in the same order.
void ShowValues(const WindowSettings& values, DialogControls& controls);

// The number a number field holds: decimal digits after optional blanks and
// a minus sign, within the range of a signed 32-bit number, whose bits are
// kept (so -1 gives 4294967295); nullopt for anything else.
std::optional<std::uint32_t> ParseFieldNumber(std::string_view text);
// The text a number field shows: the number's bits as a signed number.
std::string FieldNumberText(std::uint32_t number);
