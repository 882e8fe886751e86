// How password rules show in the window's controls: the lengths a run
// makes under them, the state each symbol-set box shows, and the text
// beside the rule (its refusal, and its notes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/generation_settings.h"
#include "engine/rule_messages.h"
#include "engine/site_list.h"

struct RuleEffect {
  bool refused = false;  // the rule leaves no password; messages[0] says why
  std::uint32_t min_length = 0, max_length = 0;
  // Required: some required line lies within the set; Allowed: the rule
  // allows some of it; Off: none of it.
  SetState small = SetState::Off, capital = SetState::Off;
  SetState numerals = SetState::Off, special = SetState::Off;
  std::vector<RuleMessage> messages;  // the refusal first, then the notes
};

// The known sites: the built-in list with the user's own file, read at the
// first call; the built-in list alone when that file cannot be read, and
// then KnownSitesProblem() says why (empty otherwise).
const SiteList& KnownSites();
const std::string& KnownSitesProblem();

// The effect of settings.Rules under the settings' lengths and Exclude;
// nullopt without rules or for an algorithm that does not read them.
std::optional<RuleEffect> EffectOfRules(const GenerationSettings& settings);
