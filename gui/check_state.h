// The three states of a check box as the settings and the dialog keep them
// (0 unchecked, 1 checked, 2 third state), and the one mapping to and from
// Qt's states, whose numbers differ (Qt::PartiallyChecked is 1, Qt::Checked 2).
#pragma once

#include <Qt>

enum class CheckState : int { Unchecked = 0, Checked = 1, Third = 2 };

// A held number outside 0..2 shows as unchecked.
constexpr CheckState CheckStateFromNumber(int number) {
  return number == 1   ? CheckState::Checked
         : number == 2 ? CheckState::Third
                       : CheckState::Unchecked;
}

constexpr Qt::CheckState ToQtCheckState(CheckState state) {
  switch (state) {
    case CheckState::Checked:
      return Qt::Checked;
    case CheckState::Third:
      return Qt::PartiallyChecked;
    case CheckState::Unchecked:
      break;
  }
  return Qt::Unchecked;
}

constexpr CheckState FromQtCheckState(Qt::CheckState state) {
  switch (state) {
    case Qt::Checked:
      return CheckState::Checked;
    case Qt::PartiallyChecked:
      return CheckState::Third;
    case Qt::Unchecked:
      break;
  }
  return CheckState::Unchecked;
}
