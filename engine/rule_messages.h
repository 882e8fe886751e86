// What the reading of password rules and the making of their character rule
// have to say: the notes on what was ignored, and the refusals of a rule that
// leaves no password. Each is an identity with its values, so that a front
// end can show it in its own language; EnglishText() is the text itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class RuleMessageId {
  // Notes: the rule is read without what they name.
  NoValue,
  NotANumber,
  UnknownProperty,
  UnknownClass,
  NonAsciiDropped,
  HyphenDropped,
  ShortMaximum,
  // Refusals: the rule text cannot be read, or leaves no password.
  TextNotUtf8,
  TextTooLong,
  TextControlCharacter,
  MinAboveMax,
  MinAboveLongest,
  MaxZero,
  RequiredUnmet,
  RequiredUnmetAfterExclude,
  NoCharacter,
  ExcludeLeavesNone,
  TooManySets,
  TooLargeToCount,
  SetsAboveLength,
  NoPasswordInRange,
};

inline constexpr std::size_t kRuleMessageCount =
    static_cast<std::size_t>(RuleMessageId::NoPasswordInRange) + 1;

struct RuleMessage {
  RuleMessageId id;
  std::vector<std::string> values;  // %1, %2, ... of its text

  bool operator==(const RuleMessage&) const = default;
};

// The English text of `id`, with %1, %2, ... where its values go.
std::string_view EnglishTemplate(RuleMessageId id);

// The English text of `message`, its values in place.
std::string EnglishText(const RuleMessage& message);
