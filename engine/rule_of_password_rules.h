// A site's password rules turned into the character rule the generator
// draws from, under the user's lengths and exclusions, with the
// contradictions that leave no password refused by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/character_rule.h"
#include "engine/generation_settings.h"
#include "engine/password_rules.h"
#include "engine/rule_messages.h"

// The longest rule text taken, in characters.
inline constexpr std::size_t kMaxRulesText = 4096;

// Why `text` cannot be a rule text, or nullopt when it can: valid UTF-8, at
// most kMaxRulesText characters, no control character.
std::optional<ValidationError> ValidateRulesText(std::string_view text);

// Passwords shorter than this are weak where a password is the only factor.
inline constexpr std::uint32_t kRecommendedMinLength = 15;

// The rule's lengths are its minlength (at least 1) to its maxlength (at
// most 128, the longest password made); the user's `min_length` and
// `max_length` are each moved into that range, and a range with no
// accepted string to the nearest length that has one. The allowed
// characters lose those of `exclude`; one group per combination of required
// sets met, in order of their first character; a required set that holds
// another is dropped, as meeting the other meets it. A limit of 0 is none.
// Refused with a message that names the rule: minlength above maxlength or
// above 128, no character left, a required set no allowed character meets,
// more than kMaxRequiredSets sets, more required sets than characters,
// limits that leave no string, a rule too large to count.
std::variant<CharacterRule, RuleMessage> CharacterRuleOfPasswordRules(const PasswordRules& rules,
                                                                      std::uint32_t min_length,
                                                                      std::uint32_t max_length,
                                                                      std::string_view exclude);

// What the user should know about a rule: the notes of its reading, and a
// note when its maxlength is below kRecommendedMinLength.
std::vector<RuleMessage> RuleNotes(const PasswordRules& rules);

// The refusal of a rule as a check of the settings: its English text,
// captioned "Invalid password rules", on the Rules field.
ValidationError RulesRefusal(const RuleMessage& message);
