// The preferences record of tarvok: the user's choices for the whole run,
// the range rules that apply when they move between the record and the
// settings file, and the symbol-set states packed into Mode.
#pragma once

#include <cstdint>
#include <string>

#include "common/support/colour_ref.h"
#include "engine/generation_settings.h"
#include "gui/rules/check_state.h"
#include "gui/rules/window_settings.h"

// The settings the window shows when none reached the record (a build
// without a product name): the range rules' fallbacks, random characters
// with special symbols allowed, every switch off and every text empty.
WindowSettings UnreadWindowSettings();

// The settings the window edits are those of a record that no settings
// reached (UnreadWindowSettings); the store's defaults for a first run are
// elsewhere (LoadPrefs).
struct Prefs {
  WindowSettings settings = UnreadWindowSettings();
  std::uint32_t AutoDelete = 0;
  ColourRef ItemGoodFg = 0;  // text colours of result rows by status
  ColourRef ItemUnsafeFg = 0;
  ColourRef ItemBadFg = 0;
  std::int32_t PosX = 0;  // the main window's outer rectangle
  std::int32_t PosY = 0;
  std::int32_t SizeX = 0;
  std::int32_t SizeY = 0;
  // Seconds from a copy until the window clears the clipboard; 0 never.
  std::uint32_t ClipboardClear = 0;
  // The widths of the results' columns the user set by dragging, in the
  // order of ResultColumnWidths; empty while the window lays them out.
  std::string ColumnWidths;
};

// The longest wait before the clipboard is cleared, an hour.
inline constexpr std::uint32_t kMaxClipboardClear = 3600;

// A number's accepted range, the engine's, and the value used outside it.
struct RangeRule {
  std::uint32_t low;
  std::uint32_t high;
  std::uint32_t fallback;
};
inline constexpr RangeRule kNumOfPassRange{kMinPasswords, kMaxPasswords, 1};
inline constexpr RangeRule kMinPassLenRange{kMinLength, kMaxLength, 8};
inline constexpr RangeRule kMaxPassLenRange{kMinLength, kMaxLength, 10};
inline constexpr RangeRule kPassphraseWordsRange{kMinPassphraseWords, kMaxPassphraseWords, 6};

constexpr std::uint32_t InRange(std::uint32_t value, RangeRule rule) {
  return value < rule.low || value > rule.high ? rule.fallback : value;
}

// The four symbol-set check boxes, in the order small letters, capital
// letters, numerals, special symbols.
struct SymbolSetStates {
  CheckState small = CheckState::Unchecked;
  CheckState capital = CheckState::Unchecked;
  CheckState numerals = CheckState::Unchecked;
  CheckState special = CheckState::Unchecked;
  friend bool operator==(const SymbolSetStates&, const SymbolSetStates&) = default;
};

// What a box's state asks of its set: checked required, third state allowed.
SetState ToSetState(CheckState state);
// The box's state that asks that of its set.
CheckState ToCheckState(SetState state);

// A set whose third-state bit is set is in the third state; otherwise it is
// checked exactly when its checked bit is set.
SymbolSetStates SymbolSetStatesFromMode(std::uint32_t mode);

// The boxes' states of the four sets of `settings`.
SymbolSetStates SymbolSetStatesOf(const GenerationSettings& settings);

// The four set states of `settings` as `mode` holds them.
void SetStatesFromMode(std::uint32_t mode, GenerationSettings& settings);

// The Mode of the states: the symbol-set mask that a generation run of
// `algorithm` derives from them, so the two can never disagree.
std::uint32_t ModeFromSymbolSetStates(const SymbolSetStates& states, GenerationAlgorithm algorithm);

// The capitalisation a stored number names: 0 none, 1 the first letter of
// each word, 2 one word, 3 all letters; anything else none.
Capitalisation CapitalisationOfStored(std::uint32_t number);
