// The three states of a check box as the settings and the dialog keep them:
// 0 unchecked, 1 checked, 2 third state.
#pragma once

enum class CheckState : int { Unchecked = 0, Checked = 1, Third = 2 };

// A held number outside 0..2 shows as unchecked.
constexpr CheckState CheckStateFromNumber(int number) {
  return number == 1   ? CheckState::Checked
         : number == 2 ? CheckState::Third
                       : CheckState::Unchecked;
}
