// The preferences record of tarvok: the user's choices for the whole run,
// the range rules that apply when they move between the record and the
// dialog, and the symbol-set states packed into Mode.
#pragma once

#include <cstdint>
#include <string>

#include "common/support/colour_ref.h"
#include "engine/generation_settings.h"
#include "gui/rules/check_state.h"

// The initial values are those of a record that no settings reached; the
// store's defaults for a first run are elsewhere (LoadPrefs).
struct Prefs {
  std::uint32_t Mode = 0x88;  // symbol-set states, see SymbolSetStatesFromMode
  // Stored as a number: see StoredAlgorithm.
  GenerationAlgorithm Algorithm = GenerationAlgorithm::RandomCharacters;
  std::uint32_t ShowHyphen = 0;  // switches hold 0 or 1
  std::string Exclude;
  std::string Include;
  std::uint32_t Bloom = 0;
  std::string FilterFile;
  std::uint32_t ParanoidCheck = 0;
  std::uint32_t NumOfPass = 0;
  std::uint32_t MinPassLen = 0;
  std::uint32_t MaxPassLen = 0;
  std::uint32_t AutoDelete = 0;
  std::uint32_t CalcQuality = 0;
  ColourRef ItemGoodFg = 0;  // text colours of result rows by status
  ColourRef ItemUnsafeFg = 0;
  ColourRef ItemBadFg = 0;
  std::int32_t PosX = 0;  // the main window's outer rectangle
  std::int32_t PosY = 0;
  std::int32_t SizeX = 0;
  std::int32_t SizeY = 0;
  // Passphrases; a build that knows none ignores these values.
  std::uint32_t PassphraseWords = 0;
  std::string Separator;
  std::uint32_t RandomSeparator = 0;
  std::uint32_t Capitalise = 0;  // see CapitalisationOfStored
  std::uint32_t AddDigit = 0;
  std::uint32_t AddSymbol = 0;
  std::string WordList;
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

// The Mode of the states: the symbol-set mask that a generation run of
// `algorithm` derives from them, so the two can never disagree.
std::uint32_t ModeFromSymbolSetStates(const SymbolSetStates& states, GenerationAlgorithm algorithm);

// The number that stores an algorithm in the settings, and back: 1 is
// pronounceable, 2 passphrases, anything else random characters (as a
// build without passphrases reads 2).
std::uint32_t StoredAlgorithm(GenerationAlgorithm algorithm);
GenerationAlgorithm AlgorithmOfStored(std::uint32_t number);

// The capitalisation a stored number names: 0 none, 1 the first letter of
// each word, 2 one word, 3 all letters; anything else none.
Capitalisation CapitalisationOfStored(std::uint32_t number);
