/*
 * Turns parsed password rules, the lengths asked for and the excluded characters into a
 * CharacterRule to draw from, or into a refusal that says why there is none. The cheap checks of
 * lengths and required sets come first, then the size of the counting table, and last the count of
 * accepted strings for each length, to which the wanted range is fitted. Messages travel as ids
 * with values until RulesRefusal makes them into an error for the rules field.
 */
#include "engine/rule_of_password_rules.h"

#include <algorithm>
#include <map>

#include "engine/random_characters.h"
#include "engine/rule_counting.h"
#include "engine/text_symbols.h"

namespace {

constexpr const char* kCaption = "Invalid password rules";

RuleMessage Refusal(RuleMessageId id, std::vector<std::string> values = {}) {
  return {id, std::move(values)};
}

std::string Number(std::size_t n) { return std::to_string(n); }

}  // namespace

std::optional<ValidationError> ValidateRulesText(std::string_view text) {
  // The order decides which refusal is shown for a text with several faults.
  if (!IsUtf8(text)) return RulesRefusal({RuleMessageId::TextNotUtf8, {}});
  if (CountSymbols(text) > kMaxRulesText)
    return RulesRefusal({RuleMessageId::TextTooLong, {Number(kMaxRulesText)}});
  if (HasControlSymbol(text)) return RulesRefusal({RuleMessageId::TextControlCharacter, {}});
  return std::nullopt;
}

ValidationError RulesRefusal(const RuleMessage& message) {
  return {EnglishText(message), kCaption, SettingField::Rules};
}

std::variant<CharacterRule, RuleMessage> CharacterRuleOfPasswordRules(const PasswordRules& rules,
                                                                      std::uint32_t min_length,
                                                                      std::uint32_t max_length,
                                                                      std::string_view exclude) {
  const std::uint32_t rule_min = std::max<std::uint32_t>(rules.min_length.value_or(1), 1);
  const std::uint32_t rule_max = std::min(rules.max_length.value_or(kMaxLength), kMaxLength);
  // The numbers are compared as written, before either is cut to the engine's range, so the
  // message repeats what the rules say.
  if (rules.min_length && rules.max_length && *rules.min_length > *rules.max_length)
    return Refusal(RuleMessageId::MinAboveMax,
                   {Number(*rules.min_length), Number(*rules.max_length)});
  if (rule_min > kMaxLength)
    return Refusal(RuleMessageId::MinAboveLongest, {Number(rule_min), Number(kMaxLength)});
  // With this gone, rule_min <= rule_max holds, which the std::clamp calls below require. A rule
  // of 0 to 0 passes the checks above and is caught here.
  if (rules.max_length == 0u) return Refusal(RuleMessageId::MaxZero);

  AsciiSet excluded;
  // Bytes from 128 up have no place in the 128-character set and are skipped.
  for (char c : exclude)
    if (static_cast<unsigned char>(c) < 128) excluded.set(static_cast<unsigned char>(c));
  const AsciiSet allowed = rules.allowed & ~excluded;
  // Required sets within what is allowed; a set that holds another adds
  // nothing and goes.
  std::vector<AsciiSet> kept;
  for (const RuleCharacters& required : rules.required) {
    const AsciiSet characters = required.characters & allowed;
    // If the set still had characters before Exclude was applied, the message puts the loss down
    // to Exclude.
    if (characters.none())
      return Refusal((required.characters & rules.allowed).any()
                         ? RuleMessageId::RequiredUnmetAfterExclude
                         : RuleMessageId::RequiredUnmet,
                     {required.text});
    kept.push_back(characters);
  }
  if (allowed.none())
    return Refusal(rules.allowed.none() ? RuleMessageId::NoCharacter
                                        : RuleMessageId::ExcludeLeavesNone);

  std::vector<AsciiSet> reduced;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    bool implied = false;
    // Meeting a smaller set also meets any set that holds it: of "letters or digits" and "digits",
    // the first is dropped because the second lies within it.
    for (std::size_t j = 0; j < kept.size() && !implied; ++j) {
      if (i == j || (kept[j] & ~kept[i]).any()) continue;  // kept[j] is no subset of kept[i]
      implied = kept[j] != kept[i] || j < i;               // of equal sets the first stays
    }
    if (!implied) reduced.push_back(kept[i]);
  }
  if (reduced.size() > kMaxRequiredSets)
    return Refusal(RuleMessageId::TooManySets, {Number(reduced.size()), Number(kMaxRequiredSets)});

  CharacterRule rule;
  rule.required_count = reduced.size();
  rule.min_length = rule_min;
  rule.max_length = rule_max;
  rule.max_repeating = rules.max_repeating.value_or(0);
  rule.max_sequential = rules.max_sequential.value_or(0);
  // Characters that meet the same sets share a group. If digits are set 0, small letters set 1 and
  // capitals are merely allowed, the groups meet 1, 0 and 2, in the order their first characters
  // come up.
  std::map<std::uint32_t, std::size_t> group_of_meets;
  for (int c = 0; c < 128; ++c) {
    if (!allowed.test(static_cast<std::size_t>(c))) continue;
    std::uint32_t meets = 0;
    for (std::size_t i = 0; i < reduced.size(); ++i)
      if (reduced[i].test(static_cast<std::size_t>(c))) meets |= std::uint32_t{1} << i;
    // The group count is read before the new group is pushed, so it is that group's index; for a
    // known key nothing is inserted and the old index comes back.
    const auto [at, added] = group_of_meets.try_emplace(meets, rule.groups.size());
    if (added) rule.groups.push_back({{}, meets});
    rule.groups[at->second].symbols.emplace_back(1, static_cast<char>(c));
  }
  // Has to come before RuleCounts is built, which allocates the whole table.
  if (!RuleCounts::Fits(rule)) return Refusal(RuleMessageId::TooLargeToCount);

  if (reduced.size() > rule_max)
    return Refusal(RuleMessageId::SetsAboveLength, {Number(reduced.size()), Number(rule_max)});
  // The rule still carries its own lengths here, so the possible lengths cover its full range; the
  // settings' lengths enter only afterwards.
  const RuleCounts counts(rule);
  std::vector<std::uint32_t> possible;
  for (std::uint32_t length = rule_min; length <= rule_max; ++length)
    if (counts.Accepted(length) >= 1) possible.push_back(length);
  if (possible.empty())
    return Refusal(RuleMessageId::NoPasswordInRange, {Number(rule_min), Number(rule_max)});

  // Lengths of 20 to 30 under a rule of 8 to 16 become 16 to 16.
  std::uint32_t low = std::clamp(min_length, rule_min, rule_max);
  std::uint32_t high = std::clamp(max_length, rule_min, rule_max);
  // One possible length within the range is enough to keep it, so the range may also contain
  // lengths with no password.
  if (std::none_of(possible.begin(), possible.end(),
                   [&](std::uint32_t n) { return n >= low && n <= high; })) {
    // The list is ascending, so this finds the nearest possible length above the range, or else
    // the longest one: with 4 and 5 possible and a range of 8 to 10, both ends become 5.
    const auto above = std::lower_bound(possible.begin(), possible.end(), high);
    low = high = above != possible.end() ? *above : possible.back();
  }
  rule.min_length = low;
  rule.max_length = high;
  return rule;
}

std::vector<RuleMessage> RuleNotes(const PasswordRules& rules) {
  std::vector<RuleMessage> notes = rules.notes;
  // Judged by the maximum written in the rules, not by the range finally used. The recommended
  // length is passed twice because the text has separate marks for it, %2 and %3.
  if (rules.max_length && *rules.max_length < kRecommendedMinLength)
    notes.push_back({RuleMessageId::ShortMaximum,
                     {Number(*rules.max_length), Number(kRecommendedMinLength),
                      Number(kRecommendedMinLength)}});
  return notes;
}
