/*
 * Works out how a rules text shows in the window's controls, and supplies the list of known sites.
 * EffectOfRules parses the text and asks the engine for one character rule under the settings'
 * lengths and Exclude, which yields either the lengths or a refusal. The box states come from the
 * parsed rules, so they are filled in after a refusal too.
 */
#include "gui/rules/rule_effect.h"

#include <array>

#include "engine/algorithms.h"
#include "engine/password_rules.h"
#include "engine/rule_of_password_rules.h"

namespace {

struct SetOfBox {
  SetState RuleEffect::*state;
  const char* class_name;
};

// Each class name must be one that NamedCharacterClass knows, since its result is dereferenced
// without a test.
constexpr std::array<SetOfBox, 4> kSetsOfBoxes{{
    {&RuleEffect::small, "lower"},
    {&RuleEffect::capital, "upper"},
    {&RuleEffect::numerals, "digit"},
    {&RuleEffect::special, "special"},
}};

struct LoadedSites {
  SiteList sites;
  std::string problem;
};

const LoadedSites& Loaded() {
  // Built once, at the first call, so the references handed out stay valid and later changes to
  // the user's file are not seen.
  static const LoadedSites loaded = [] {
    try {
      return LoadedSites{SiteList::WithUserFile(), ""};
    } catch (const SiteListError& error) {
      return LoadedSites{SiteList::Bundled(), error.what()};
    }
  }();
  return loaded;
}

}  // namespace

const SiteList& KnownSites() { return Loaded().sites; }

const std::string& KnownSitesProblem() { return Loaded().problem; }

std::optional<RuleEffect> EffectOfRules(const GenerationSettings& settings) {
  if (settings.Rules.empty() || !TraitsOf(settings.Algorithm).uses_rules) return std::nullopt;
  RuleEffect effect;
  const PasswordRules rules = ParsePasswordRules(settings.Rules);
  effect.messages = RuleNotes(rules);
  const auto rule = CharacterRuleOfPasswordRules(rules, settings.MinPassLen, settings.MaxPassLen,
                                                 settings.Exclude);
  if (const auto* refusal = std::get_if<RuleMessage>(&rule)) {
    effect.refused = true;
    // Goes in front of the notes already there; the lengths stay 0.
    effect.messages.insert(effect.messages.begin(), *refusal);
  } else {
    effect.min_length = std::get<CharacterRule>(rule).min_length;
    effect.max_length = std::get<CharacterRule>(rule).max_length;
  }
  for (const SetOfBox& box : kSetsOfBoxes) {
    const AsciiSet set = *NamedCharacterClass(box.class_name);
    SetState state = (rules.allowed & set).any() ? SetState::Allowed : SetState::Off;
    // A required line counts only when it lies wholly inside the set: one of lower-case letters
    // and digits together marks neither box Required. The any() test keeps out an empty line,
    // which would pass as a subset of every set.
    for (const RuleCharacters& required : rules.required)
      if (required.characters.any() && (required.characters & ~set).none())
        state = SetState::Required;
    effect.*box.state = state;
  }
  return effect;
}
