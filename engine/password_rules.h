// Password rules as sites publish them: a text of `name: value` properties
// separated by `;` (minlength, maxlength, required, allowed,
// max-consecutive, max-repeating, max-sequential) read into the lengths,
// character sets and limits they set.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rule_messages.h"

// A set of printable ASCII characters (0x20 to 0x7E), indexed by byte.
using AsciiSet = std::bitset<128>;

// One `required` or `allowed` property: its characters and its text as
// written, so that a message can name it.
struct RuleCharacters {
  AsciiSet characters;
  std::string text;  // e.g. "required: lower, upper"
};

struct PasswordRules {
  // Several minlength properties: the largest counts; several maxlength:
  // the smallest.
  std::optional<std::uint32_t> min_length;
  std::optional<std::uint32_t> max_length;
  // Every entry must be met by at least one character of a password.
  std::vector<RuleCharacters> required;
  // The characters that may appear: every allowed and required property
  // together, or every printable ASCII character when there is neither.
  AsciiSet allowed;
  // Limits on runs: identical characters in a row, and characters ascending
  // or descending by one within a-z, A-Z or 0-9. max-consecutive sets both.
  std::optional<std::uint32_t> max_repeating;
  std::optional<std::uint32_t> max_sequential;
  // What was ignored or dropped while reading: unknown properties and
  // classes, malformed numbers, characters outside printable ASCII, a '-'
  // that is not first in brackets.
  std::vector<RuleMessage> notes;
};

// The printable ASCII characters of a named class: upper, lower, digit,
// special (every printable character that is no letter or digit, space
// included), ascii-printable and unicode (read as ascii-printable).
std::optional<AsciiSet> NamedCharacterClass(std::string_view name);

// Reads a rule text. Never fails: what it cannot read is left out with a
// note. Property and class names are case-insensitive; white space around
// tokens is ignored. In brackets only printable ASCII counts, '-' is literal
// only as the first character, a `]]` ends the set with a literal ']', and a
// ';' belongs to the set.
PasswordRules ParsePasswordRules(std::string_view text);
