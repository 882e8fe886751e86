// The settings the main window edits: a run's settings and the two facts
// that only the window has, that no algorithm's button is checked and which
// switch boxes hold their third state.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/generation_settings.h"

// The settings of the base are what a run takes, as the controls showed
// them at their last reading.
struct WindowSettings : GenerationSettings {
  // No algorithm's button is checked; Algorithm is then random characters,
  // which a run makes and the settings file stores.
  bool no_algorithm = false;
  // The switches whose box holds its third state (a stored 2): the setting
  // is off, and the state is kept until the box is read again.
  std::vector<bool GenerationSettings::*> third_state_switches;

  bool InThirdState(bool GenerationSettings::*member) const {
    return std::find(third_state_switches.begin(), third_state_switches.end(), member) !=
           third_state_switches.end();
  }
  void SetThirdState(bool GenerationSettings::*member, bool third) {
    std::erase(third_state_switches, member);
    if (third) third_state_switches.push_back(member);
  }
};
