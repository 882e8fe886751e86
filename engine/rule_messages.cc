/*
 * Holds the English wording of the rule messages and fills in their values. The table stands in
 * the order of the ids, which is checked at compile time, so that a lookup is a plain index.
 * EnglishText copies the template found that way and puts the values in place of the numbered
 * marks.
 */
#include "engine/rule_messages.h"

#include <array>

namespace {

struct MessageText {
  RuleMessageId id;
  std::string_view english;
};

// clang-format off
constexpr std::array<MessageText, kRuleMessageCount> kMessageTexts{{
    {RuleMessageId::NoValue, "'%1' has no value; ignored"},
    {RuleMessageId::NotANumber, "'%1: %2' is not a number; ignored"},
    {RuleMessageId::UnknownProperty, "unknown property '%1' ignored"},
    {RuleMessageId::UnknownClass, "unknown character class '%1' ignored"},
    {RuleMessageId::NonAsciiDropped, "characters outside printable ASCII dropped from a bracket set"},
    {RuleMessageId::HyphenDropped, "'-' dropped from a bracket set: it counts only as the first character"},
    {RuleMessageId::ShortMaximum, "maxlength: %1 is below %2 characters; NIST SP 800-63B-4 asks for at least %3 when a password is the only factor"},
    {RuleMessageId::TextNotUtf8, "The rules are not valid UTF-8 text"},
    {RuleMessageId::TextTooLong, "Enter at most %1 characters"},
    {RuleMessageId::TextControlCharacter, "The rules may not contain control characters"},
    {RuleMessageId::MinAboveMax, "minlength: %1 is above maxlength: %2"},
    {RuleMessageId::MinAboveLongest, "minlength: %1 is above %2, the longest password made"},
    {RuleMessageId::MaxZero, "maxlength: 0 leaves no password"},
    {RuleMessageId::RequiredUnmet, "'%1': no allowed character meets it"},
    {RuleMessageId::RequiredUnmetAfterExclude, "'%1': no allowed character meets it after Exclude"},
    {RuleMessageId::NoCharacter, "The rule allows no character"},
    {RuleMessageId::ExcludeLeavesNone, "Exclude leaves no character the rule allows"},
    {RuleMessageId::TooManySets, "The rule requires %1 different sets; at most %2 can be met"},
    {RuleMessageId::TooLargeToCount, "The rule's limits and required sets are too many to count exactly"},
    {RuleMessageId::SetsAboveLength, "The rule requires %1 different sets in at most %2 characters"},
    {RuleMessageId::NoPasswordInRange, "The rule's limits leave no password of %1 to %2 characters"},
}};
// clang-format on

constexpr bool InOrderOfIds() {
  // A missing row leaves a zero-initialised entry at the end, whose id 0 does not match its index,
  // so both a forgotten and a misplaced row stop the build. This rests on NoPasswordInRange
  // staying the last id, since the table's size is taken from it.
  for (std::size_t i = 0; i < kMessageTexts.size(); ++i)
    if (static_cast<std::size_t>(kMessageTexts[i].id) != i) return false;
  return true;
}
static_assert(InOrderOfIds(), "kMessageTexts is indexed by RuleMessageId");

}  // namespace

std::string_view EnglishTemplate(RuleMessageId id) {
  // An id cast from a number outside the enumeration makes at() throw std::out_of_range.
  return kMessageTexts.at(static_cast<std::size_t>(id)).english;
}

std::string EnglishText(const RuleMessage& message) {
  const std::string_view english = EnglishTemplate(message.id);
  std::string text;
  for (std::size_t at = 0; at < english.size(); ++at) {
    const char next = at + 1 < english.size() ? english[at + 1] : '\0';
    const std::size_t number = static_cast<std::size_t>(next - '0');
    // A mark without a value is copied as it stands: given one value, "'%1: %2'" keeps its %2.
    // Marks have a single digit, so "%12" would be the first value followed by 2.
    if (english[at] == '%' && next >= '1' && next <= '9' && number <= message.values.size()) {
      // The value is appended without being searched, so a "%2" inside text the user typed stays
      // as typed.
      text += message.values[number - 1];
      ++at;
    } else {
      text += english[at];
    }
  }
  return text;
}
