// The rules of the four symbol-set boxes: which have a third state, what a
// click does, and the letter-set rule that keeps a pronounceable password
// supplied with letters.
#pragma once

#include "gui/rules/check_state.h"
#include "gui/rules/prefs.h"

enum class SymbolSet { Small, Capital, Numerals, Special };

CheckState& StateOf(SymbolSetStates& states, SymbolSet set);
CheckState StateOf(const SymbolSetStates& states, SymbolSet set);

// With pronounceable generation the two letter boxes are two-state: a letter
// set there is required or not used. Every other box has a third state.
bool HasThirdState(SymbolSet set, bool pronounceable);

// A click moves a three-state box from unchecked to checked, to the third
// state and back to unchecked; a two-state box toggles.
CheckState StateAfterClick(CheckState state, bool third_state);

// Gives the boxes the styles of the algorithm: a letter box that loses its
// third state turns a third state into checked.
void ApplySymbolSetStyles(SymbolSetStates& states, bool pronounceable);

// After a click on a letter box with pronounceable generation: when neither
// letter box is left checked, the other one is checked.
void ApplyLetterSetRule(SymbolSetStates& states, SymbolSet clicked, bool pronounceable);

// Whatever the algorithm: when both letter boxes are unchecked, the small
// letters box is checked.
void KeepALetterSet(SymbolSetStates& states);

// The weight of the letter boxes' labels: bold with pronounceable
// generation, whose letter sets have rules of their own.
int LetterLabelWeight(bool pronounceable);
