/*
 * Converts between the three-state boxes of the four symbol sets and the bits of a mode number.
 * Both directions walk kSetBits: one tests its bits, the other fills a GenerationSettings and
 * leaves the mask to DeriveSymbolSetMask.
 */
#include "gui/prefs.h"

#include "engine/generation_settings.h"

namespace {

// Ties a box and its setting, through member pointers, to two mode bits: `checked` means the set
// is required, `third` that it is allowed.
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

SymbolSetStates SymbolSetStatesFromMode(std::uint32_t mode) {
  SymbolSetStates states;
  for (const SetBits& set : kSetBits) {
    // The allowed bit is tested first, so a set with both bits shows as Third; with neither it is
    // Unchecked.
    states.*set.state = (mode & set.third) != 0     ? CheckState::Third
                        : (mode & set.checked) != 0 ? CheckState::Checked
                                                    : CheckState::Unchecked;
  }
  return states;
}

std::uint32_t ModeFromSymbolSetStates(const SymbolSetStates& states, bool pronounceable) {
  // Apart from the algorithm and the four sets, the settings keep their defaults when the mask is
  // derived.
  GenerationSettings settings;
  settings.Algorithm =
      pronounceable ? GenerationAlgorithm::Pronounceable : GenerationAlgorithm::RandomCharacters;
  for (const SetBits& set : kSetBits) settings.*set.setting = ToSetState(states.*set.state);
  return DeriveSymbolSetMask(settings);
}
