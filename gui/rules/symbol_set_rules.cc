/*
 * Computes the states of the symbol-set boxes as plain functions on a SymbolSetStates the caller
 * owns. StateAfterClick only returns the next state; the functions that take the states by
 * reference mend combinations the rules forbid. ApplyLetterSetRule judges the states as they
 * stand, so the clicked box's new state has to be stored before it is called.
 */
#include "gui/rules/symbol_set_rules.h"

namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

bool IsLetterSet(SymbolSet set) { return set == SymbolSet::Small || set == SymbolSet::Capital; }

// One switch serves both StateOf overloads: `auto&` becomes a const reference when `states` is
// const. Special leaves the switch for the last return, so every path returns a field.
template <class States>
auto& StateIn(States& states, SymbolSet set) {
  switch (set) {
    case SymbolSet::Small:
      return states.small;
    case SymbolSet::Capital:
      return states.capital;
    case SymbolSet::Numerals:
      return states.numerals;
    case SymbolSet::Special:
      break;
  }
  return states.special;
}

}  // namespace

CheckState& StateOf(SymbolSetStates& states, SymbolSet set) { return StateIn(states, set); }

CheckState StateOf(const SymbolSetStates& states, SymbolSet set) { return StateIn(states, set); }

bool HasThirdState(SymbolSet set, bool pronounceable) {
  return !(pronounceable && IsLetterSet(set));
}

CheckState StateAfterClick(CheckState state, bool third_state) {
  switch (state) {
    case CheckState::Unchecked:
      return CheckState::Checked;
    case CheckState::Checked:
      return third_state ? CheckState::Third : CheckState::Unchecked;
    // The third state goes to unchecked whatever `third_state` says.
    case CheckState::Third:
      break;
  }
  return CheckState::Unchecked;
}

void ApplySymbolSetStyles(SymbolSetStates& states, bool pronounceable) {
  for (const SymbolSet set : {SymbolSet::Small, SymbolSet::Capital}) {
    CheckState& state = StateOf(states, set);
    if (!HasThirdState(set, pronounceable) && state == CheckState::Third)
      state = CheckState::Checked;
  }
}

// With small checked and capital unchecked, a click on small leaves both unchecked, and capital
// becomes checked. A letter box in its third state counts as used here.
void ApplyLetterSetRule(SymbolSetStates& states, SymbolSet clicked, bool pronounceable) {
  if (!pronounceable || !IsLetterSet(clicked)) return;
  if (states.small == CheckState::Unchecked && states.capital == CheckState::Unchecked) {
    StateOf(states, clicked == SymbolSet::Small ? SymbolSet::Capital : SymbolSet::Small) =
        CheckState::Checked;
  }
}

void KeepALetterSet(SymbolSetStates& states) {
  if (states.small == CheckState::Unchecked && states.capital == CheckState::Unchecked)
    states.small = CheckState::Checked;
}

int LetterLabelWeight(bool pronounceable) { return pronounceable ? kBoldWeight : kNormalWeight; }
