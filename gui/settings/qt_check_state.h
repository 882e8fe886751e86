// The one mapping between the check states of the settings and Qt's, whose
// numbers differ (Qt::PartiallyChecked is 1, Qt::Checked 2).
#pragma once

#include <Qt>

#include "gui/rules/check_state.h"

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
