#include "engine/rule_counting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/random_characters.h"
#include "engine/rule_of_password_rules.h"
#include "tests/engine/fast_random.h"
#include "tests/engine/rules_checker.h"

namespace {

CharacterRule RuleOf(const std::string& text, std::uint32_t min_length = 1,
                     std::uint32_t max_length = 128) {
  auto rule = CharacterRuleOfPasswordRules(ParsePasswordRules(text), min_length, max_length, "");
  if (const auto* refusal = std::get_if<RuleMessage>(&rule)) ADD_FAILURE() << EnglishText(*refusal);
  return std::get<CharacterRule>(rule);
}

// Every string of `length` characters of `alphabet` that the checker passes.
std::uint64_t BruteForce(const std::string& alphabet, std::uint32_t length,
                         const PasswordRules& rules) {
  std::uint64_t valid = 0;
  std::vector<std::size_t> digits(length, 0);
  for (;;) {
    std::string candidate;
    for (std::size_t d : digits) candidate += alphabet[d];
    valid += RuleBreach(candidate, rules, length, length).empty();
    std::size_t i = 0;
    while (i < length && ++digits[i] == alphabet.size()) digits[i++] = 0;
    if (i == length) return valid;
  }
}

TEST(RuleCounts, MatchBruteForceOnSmallRules) {
  const char* const texts[] = {
      "maxlength: 6; allowed: [ab1]; max-repeating: 1",
      "maxlength: 5; required: [a]; required: [1]; allowed: [abc12]; max-sequential: 2",
      "maxlength: 6; allowed: [abc]; max-consecutive: 2; required: [c]",
      "maxlength: 5; required: [ab], [1]; required: [b1]; allowed: [xy]",
      "maxlength: 5; allowed: [aA0Bb]; required: [AB]; required: [ab]",
      "maxlength: 6; allowed: [abcd]; max-sequential: 1",
      "maxlength: 5; allowed: [abcz01]; max-repeating: 2; max-sequential: 2; required: [01]",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const PasswordRules rules = ParsePasswordRules(text);
    const CharacterRule rule = RuleOf(text);
    std::string alphabet;
    for (int c = 0; c < 128; ++c)
      if (rules.allowed.test(static_cast<std::size_t>(c))) alphabet += static_cast<char>(c);
    const RuleCounts counts(rule);
    for (std::uint32_t length = 1; length <= *rules.max_length; ++length)
      EXPECT_EQ(counts.Accepted(length),
                static_cast<long double>(BruteForce(alphabet, length, rules)))
          << "length " << length;
  }
}

// Draws `per_string` passwords for each accepted string of the rule's one
// length and expects every one about equally often.
void ExpectUniform(const std::string& text, int per_string) {
  SCOPED_TRACE(text);
  const PasswordRules rules = ParsePasswordRules(text);
  const CharacterDraw draw(RuleOf(text));
  ASSERT_EQ(draw.Lengths().size(), 1u);
  const auto strings = static_cast<int>(draw.Counts().Accepted(draw.Lengths()[0]));
  std::map<std::string, int> seen;
  std::string password;
  FastRandom random;
  for (int i = 0; i < strings * per_string; ++i) {
    draw.Make(password, random);
    ASSERT_EQ(RuleBreach(password, rules, 1, 128), "") << password;
    ++seen[password];
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(strings));
  // Far beyond five standard deviations: never flakes.
  for (const auto& [string, count] : seen)
    EXPECT_NEAR(count, per_string, per_string * 0.35) << string;
}

TEST(CharacterDraw, EveryAcceptedStringEquallyLikely) {
  // Drawn by candidates: a third of them has a single digit.
  ExpectUniform("minlength: 3; maxlength: 3; allowed: [ab1]; required: [1]; max-repeating: 1", 200);
  // Drawn by counts: 24 orders of abcd among 95^4 candidates, and the
  // orders of abcdef without three in a row.
  ExpectUniform(
      "minlength: 4; maxlength: 4; allowed: ascii-printable; required: [a]; "
      "required: [b]; required: [c]; required: [d]",
      200);
  ExpectUniform(
      "minlength: 6; maxlength: 6; allowed: ascii-printable; required: [a]; "
      "required: [b]; required: [c]; required: [d]; required: [e]; required: [f]; "
      "max-sequential: 2",
      200);
}

TEST(CharacterDraw, LengthsWithoutAcceptedStringsAreSkipped) {
  // One 'a' at most twice in a row: only lengths 1 and 2 have a string.
  const CharacterDraw draw(RuleOf("allowed: [a]; max-repeating: 2; maxlength: 4"));
  EXPECT_EQ(draw.Lengths(), (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
