// Passwords for the known sites, checked by a checker written apart from
// the generator, and rules that leave no password.
#include <gtest/gtest.h>

#include <string>

#include "common/platform/millisecond_clock.h"
#include "engine/password_generator.h"
#include "engine/rule_of_password_rules.h"
#include "engine/site_list.h"
#include "tests/engine/fast_random.h"
#include "tests/engine/rules_checker.h"

namespace {

GenerationSettings RuleSettings(const std::string& rules, std::uint32_t min_length = 4,
                                std::uint32_t max_length = 128) {
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  settings.Rules = rules;
  settings.MinPassLen = min_length;
  settings.MaxPassLen = max_length;
  return settings;
}

TEST(SiteRules, EverySiteGetsPasswordsItsRuleAccepts) {
  FastRandom random;
  MillisecondClock& clock = SteadyMillisecondClock();
  const SiteList& sites = SiteList::Bundled();
  for (const std::string& domain : sites.Domains()) {
    const std::string text = sites.Find(domain)->rules.rules;
    SCOPED_TRACE(domain + ": " + text);
    const PasswordRules rules = ParsePasswordRules(text);
    // The widest lengths the user can ask for: the rule's own range.
    const GenerationSettings settings = RuleSettings(text);
    const GeneratorOrError made = MakeGenerator(settings, 0, {random, clock});
    if (const auto* error = std::get_if<ValidationError>(&made)) {
      ADD_FAILURE() << error->text;
      continue;
    }
    PasswordGenerator& generator = *std::get<std::unique_ptr<PasswordGenerator>>(made);
    EXPECT_TRUE(generator.Entropy().exact);
    EXPECT_GT(generator.Entropy().bits, 0);
    PasswordRecord record;
    for (int i = 0; i < 300; ++i) {
      ASSERT_TRUE(generator.MakePassword(record));
      ASSERT_EQ(RuleBreach(record.Password, rules, 1, kMaxLength), "") << record.Password;
    }
  }
}

TEST(SiteRules, UserLengthsMoveIntoTheRuleAndExcludeApplies) {
  struct Case {
    const char* rules;
    std::uint32_t min, max;
    const char* exclude;
    std::uint32_t rule_min, rule_max;
  };
  const Case cases[] = {
      {"minlength: 8; maxlength: 32", 9, 11, "", 9, 11},
      {"minlength: 5; maxlength: 5", 9, 11, "", 5, 5},
      {"minlength: 12", 4, 8, "", 12, 12},
      {"maxlength: 6", 4, 128, "", 4, 6},
      {"required: digit; allowed: lower", 9, 11, "0123abc", 9, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules);
    const auto rule =
        CharacterRuleOfPasswordRules(ParsePasswordRules(c.rules), c.min, c.max, c.exclude);
    ASSERT_TRUE(std::holds_alternative<CharacterRule>(rule));
    EXPECT_EQ(std::get<CharacterRule>(rule).min_length, c.rule_min);
    EXPECT_EQ(std::get<CharacterRule>(rule).max_length, c.rule_max);
    for (const CharacterGroup& group : std::get<CharacterRule>(rule).groups)
      for (const std::string& symbol : group.symbols)
        EXPECT_EQ(std::string(c.exclude).find(symbol), std::string::npos) << symbol;
  }
}

TEST(SiteRules, ContradictionsAreRefusedByName) {
  struct Case {
    const char* rules;
    const char* exclude;
    const char* message;
  };
  const Case cases[] = {
      {"minlength: 12; maxlength: 8", "", "minlength: 12 is above maxlength: 8"},
      {"minlength: 300", "", "minlength: 300 is above 128, the longest password made"},
      {"required: [\xC3\xA9]; allowed: lower", "",
       "'required: [\xC3\xA9]': no allowed character meets it"},
      {"required: digit; allowed: lower", "0123456789",
       "'required: digit': no allowed character meets it after Exclude"},
      {"allowed: [ab]", "ab", "Exclude leaves no character the rule allows"},
      {"maxlength: 2; required: [a]; required: [b]; required: [c]", "",
       "The rule requires 3 different sets in at most 2 characters"},
      {"minlength: 3; allowed: [a]; max-repeating: 2", "",
       "The rule's limits leave no password of 3 to 128 characters"},
      {"required: [a]; required: [b]; required: [c]; required: [d]; required: [e]; required: [f]; "
       "required: [g]; required: [h]; required: [i]",
       "", "The rule requires 9 different sets; at most 8 can be met"},
  };
  FastRandom random;
  MillisecondClock& clock = SteadyMillisecondClock();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules);
    GenerationSettings settings = RuleSettings(c.rules);
    settings.Exclude = c.exclude;
    const GeneratorOrError made = MakeGenerator(settings, 0, {random, clock});
    ASSERT_TRUE(std::holds_alternative<ValidationError>(made));
    EXPECT_EQ(std::get<ValidationError>(made).text, c.message);
    EXPECT_EQ(std::get<ValidationError>(made).caption, "Invalid password rules");
    EXPECT_EQ(std::get<ValidationError>(made).field, SettingField::Rules);
  }
}

TEST(SiteRules, ShortMaximumsGetTheLengthNote) {
  const std::vector<RuleMessage> notes =
      RuleNotes(ParsePasswordRules("minlength: 5; maxlength: 5"));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].id, RuleMessageId::ShortMaximum);
  EXPECT_EQ(EnglishText(notes[0]),
            "maxlength: 5 is below 15 characters; NIST SP 800-63B-4 asks for at least 15 when a "
            "password is the only factor");
  EXPECT_TRUE(RuleNotes(ParsePasswordRules("maxlength: 15")).empty());
}

}  // namespace
