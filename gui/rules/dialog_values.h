// The main window's settings as the window holds them between its controls
// and the preferences record: the exchange with the controls in its fixed
// order, and the conversions to the preferences and to a run's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/generation_settings.h"
#include "gui/rules/check_state.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/prefs.h"

// What the controls showed at the last exchange that reached them.
struct DialogValues {
  std::string filter_file;
  SymbolSetStates sets;
  std::uint32_t max_length = 0;
  std::uint32_t min_length = 0;
  std::uint32_t count = 0;
  // The algorithm of the checked radio button; none while none is checked.
  std::optional<GenerationAlgorithm> algorithm = GenerationAlgorithm::Pronounceable;
  CheckState show_hyphen = CheckState::Unchecked;
  CheckState paranoid = CheckState::Unchecked;
  CheckState bloom = CheckState::Unchecked;
  CheckState quality = CheckState::Unchecked;
  std::string exclude;
  std::string include;
  // Passphrases.
  std::uint32_t words = kPassphraseWordsRange.fallback;
  std::string separator = "-";
  CheckState random_separator = CheckState::Unchecked;
  Capitalisation capitalise = Capitalisation::None;
  CheckState add_digit = CheckState::Unchecked;
  CheckState add_symbol = CheckState::Unchecked;
  std::string word_list;
};

// The longest exclude or include text, in characters.
inline constexpr std::size_t kMaxSymbolText = 256;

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

// Moves the values between the controls and `values` (save: from the
// controls) in a fixed order: filter path; capital, small, numerals and
// special states; maximum, minimum and count; the algorithm; show
// hyphenated, paranoid, filter and quality; exclude and include; then the
// passphrase's words, separator, random separator, capitals, added digit and
// symbol and word list. A failing
// step (a number field without a number) is reported through ExchangeFailed;
// an exclude or include text longer than kMaxSymbolText characters or
// holding a control character (C0, DEL, C1, the line and paragraph
// separators) through ExchangeRefused with its reason. Either ends the
// exchange: later steps are skipped and their values stay as they were.
// Returns false after a failure.
bool ExchangeData(DialogValues& values, DialogControls& controls, bool save);

// The number a number field holds: decimal digits after optional blanks and
// a minus sign, within the range of a signed 32-bit number, whose bits are
// kept (so -1 gives 4294967295); nullopt for anything else.
std::optional<std::uint32_t> ParseFieldNumber(std::string_view text);
// The text a number field shows: the number's bits as a signed number.
std::string FieldNumberText(std::uint32_t number);

// `text` cut to at most `limit` characters, counted as the exchange counts
// them: the bytes that do not continue a UTF-8 sequence.
std::string CutToCharacters(std::string text, std::size_t limit);

// The values of the preferences, with the range rules applied; an exclude
// or include text longer than kMaxSymbolText characters is cut to it.
DialogValues DialogValuesFromPrefs(const Prefs& prefs);
// Gives the values back to the preferences, with the range rules applied.
void StoreDialogValues(const DialogValues& values, Prefs& prefs);

// The settings of a run: without an algorithm, random characters; a switch
// is on when its box is checked.
GenerationSettings GenerationSettingsFrom(const DialogValues& values);
// The values that show `settings`, so that GenerationSettingsFrom gives them
// back (a preset chosen in the window).
DialogValues DialogValuesFrom(const GenerationSettings& settings);
