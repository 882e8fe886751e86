/*
 * Converts the user's generation choices between the dialog's check boxes, the engine's settings
 * and the numbers a Prefs record or the settings store holds. Two tables serve both directions of
 * their conversions, so reading and writing cannot drift apart. A stored number that no table
 * lists is not an error; it reads as a default.
 */
#include "gui/rules/prefs.h"

#include <array>

#include "engine/generation_settings.h"

namespace {

// The number that stores each algorithm; any other number reads as random
// characters.
struct StoredAlgorithmEntry {
  GenerationAlgorithm algorithm;
  std::uint32_t number;
};

constexpr StoredAlgorithmEntry kStoredAlgorithms[] = {
    {GenerationAlgorithm::Pronounceable, 1},
    {GenerationAlgorithm::RandomCharacters, 0},
    {GenerationAlgorithm::Passphrase, 2},
};

// Pointers to members let one loop treat the four sets alike. The checked bit goes with Required
// and the third bit with Allowed, as in ToSetState; swapped in a row, a required set would read
// back as merely allowed.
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

SetState ToSetState(CheckState state) {
  switch (state) {
    case CheckState::Checked:
      return SetState::Required;
    case CheckState::Third:
      return SetState::Allowed;
    case CheckState::Unchecked:
      break;
  }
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
    // The third-state bit is tested first, so a mode with both bits of a set reads as Third.
    states.*set.state = (mode & set.third) != 0     ? CheckState::Third
                        : (mode & set.checked) != 0 ? CheckState::Checked
                                                    : CheckState::Unchecked;
  }
  return states;
}

std::uint32_t ModeFromSymbolSetStates(const SymbolSetStates& states,
                                      GenerationAlgorithm algorithm) {
  GenerationSettings settings;
  settings.Algorithm = algorithm;
  for (const SetBits& set : kSetBits) settings.*set.setting = ToSetState(states.*set.state);
  return DeriveSymbolSetMask(settings);
}

std::uint32_t StoredAlgorithm(GenerationAlgorithm algorithm) {
  for (const StoredAlgorithmEntry& entry : kStoredAlgorithms) {
    if (entry.algorithm == algorithm) return entry.number;
  }
  return 0;
}

GenerationAlgorithm AlgorithmOfStored(std::uint32_t number) {
  for (const StoredAlgorithmEntry& entry : kStoredAlgorithms) {
    if (entry.number == number) return entry.algorithm;
  }
  // A stored 7 ends here, and StoredAlgorithm then gives 0 for it, so an unknown number does not
  // survive a load and save.
  return GenerationAlgorithm::RandomCharacters;
}

Capitalisation CapitalisationOfStored(std::uint32_t number) {
  constexpr Capitalisation kStored[] = {Capitalisation::None, Capitalisation::First,
                                        Capitalisation::One, Capitalisation::All};
  // The number is the index, so the order of kStored is part of the stored format: 3 gives All,
  // while 4 fails the bound check and gives None.
  return number < std::size(kStored) ? kStored[number] : Capitalisation::None;
}
