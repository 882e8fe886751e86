/*
 * Converts the symbol-set choices between check box states, the engine's set states and the bits
 * of a mode number. The table kSetBits ties the forms of each set together, and the mode and
 * settings conversions loop over it. From a mode to settings the way leads through the box states;
 * the way back fills a temporary settings object and lets the engine derive the mask. The code
 * also supplies the values of a record that no settings reached and decodes stored capitalisation
 * numbers.
 */
#include "gui/rules/prefs.h"

#include <array>

#include "engine/generation_settings.h"

namespace {

// One symbol set in its forms: the box, the engine's setting, and the mode bits for the checked
// and the third state.
struct SetBits {
  CheckState SymbolSetStates::*state;
  SetState GenerationSettings::*setting;
  std::uint32_t checked;
  std::uint32_t third;
};

constexpr std::array<SetBits, 4> kSetBits{{
    {&SymbolSetStates::small, &GenerationSettings::SmallLetters, kSmallRequired, kSmallAllowed},
    {&SymbolSetStates::capital, &GenerationSettings::CapitalLetters, kCapitalRequired,
     kCapitalAllowed},
    {&SymbolSetStates::numerals, &GenerationSettings::Numerals, kNumeralRequired, kNumeralAllowed},
    {&SymbolSetStates::special, &GenerationSettings::SpecialSymbols, kSpecialRequired,
     kSpecialAllowed},
}};

}  // namespace

WindowSettings UnreadWindowSettings() {
  // Fields not assigned below keep the initial values of WindowSettings.
  WindowSettings values;
  GenerationSettings& settings = values;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  settings.NumOfPass = kNumOfPassRange.fallback;
  settings.MinPassLen = kMinPassLenRange.fallback;
  settings.MaxPassLen = kMaxPassLenRange.fallback;
  settings.SmallLetters = settings.CapitalLetters = settings.Numerals = SetState::Off;
  settings.SpecialSymbols = SetState::Allowed;
  settings.ShowHyphen = settings.CalcQuality = false;
  settings.PassphraseWords = kPassphraseWordsRange.fallback;
  settings.Separator.clear();
  return values;
}

SetState ToSetState(CheckState state) {
  switch (state) {
    case CheckState::Checked:
      return SetState::Required;
    case CheckState::Third:
      return SetState::Allowed;
    case CheckState::Unchecked:
      break;
  }
  // Unchecked and a value outside the enumeration both end here, so an unknown state never asks
  // for a set.
  return SetState::Off;
}

CheckState ToCheckState(SetState state) {
  switch (state) {
    case SetState::Required:
      return CheckState::Checked;
    case SetState::Allowed:
      return CheckState::Third;
    case SetState::Off:
      break;
  }
  return CheckState::Unchecked;
}

SymbolSetStates SymbolSetStatesFromMode(std::uint32_t mode) {
  SymbolSetStates states;
  for (const SetBits& set : kSetBits) {
    states.*set.state = (mode & set.third) != 0     ? CheckState::Third
                        : (mode & set.checked) != 0 ? CheckState::Checked
                                                    : CheckState::Unchecked;
  }
  return states;
}

SymbolSetStates SymbolSetStatesOf(const GenerationSettings& settings) {
  SymbolSetStates states;
  for (const SetBits& set : kSetBits) states.*set.state = ToCheckState(settings.*set.setting);
  return states;
}

void SetStatesFromMode(std::uint32_t mode, GenerationSettings& settings) {
  const SymbolSetStates states = SymbolSetStatesFromMode(mode);
  for (const SetBits& set : kSetBits) settings.*set.setting = ToSetState(states.*set.state);
}

std::uint32_t ModeFromSymbolSetStates(const SymbolSetStates& states,
                                      GenerationAlgorithm algorithm) {
  GenerationSettings settings;
  settings.Algorithm = algorithm;
  for (const SetBits& set : kSetBits) settings.*set.setting = ToSetState(states.*set.state);
  return DeriveSymbolSetMask(settings);
}

Capitalisation CapitalisationOfStored(std::uint32_t number) {
  constexpr Capitalisation kStored[] = {Capitalisation::None, Capitalisation::First,
                                        Capitalisation::One, Capitalisation::All};
  // The array index is the stored number, so the order of kStored belongs to the stored format.
  // NumberOf in prefs_store.cc writes the enumerator's own value, which has to match its index
  // here. A number of 4 or more reads as None.
  return number < std::size(kStored) ? kStored[number] : Capitalisation::None;
}
