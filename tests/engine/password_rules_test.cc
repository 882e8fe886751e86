#include "engine/password_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/site_list.h"

namespace {

std::string Characters(const AsciiSet& set) {
  std::string text;
  for (int c = 0; c < 128; ++c)
    if (set.test(static_cast<std::size_t>(c))) text += static_cast<char>(c);
  return text;
}

TEST(PasswordRules, ReadsPropertiesClassesAndBrackets) {
  struct Case {
    const char* text;
    std::uint32_t min, max;  // 0: not given
    std::vector<std::string> required;
    std::string allowed;  // "*": every printable character
    std::uint32_t repeating, sequential;
    std::size_t notes;
  };
  const std::string digits = "0123456789";
  const Case cases[] = {
      {"minlength: 8; maxlength: 32; max-consecutive: 2; required: lower, upper; required: digit; "
       "required: [!#$%+/=@~];",
       8,
       32,
       {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", digits, "!#$%+/=@~"},
       "!#$%+/0123456789=@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz~",
       2,
       2,
       0},
      // No allowed and no required: every printable character.
      {"minlength: 4", 4, 0, {}, "*", 0, 0, 0},
      // '[' and ']' inside brackets; ']]' ends the set with a literal ']'.
      {"required: [#$+./:=?@[^_|~]]", 0, 0, {"#$+./:=?@[]^_|~"}, "#$+./:=?@[]^_|~", 0, 0, 0},
      {"required: [abc]]", 0, 0, {"]abc"}, "]abc", 0, 0, 0},
      // A ';' in brackets belongs to the set; '-' counts only first.
      {"allowed: [;-a]; allowed: [-b]", 0, 0, {}, "-;ab", 0, 0, 1},
      // Names are case-insensitive, white space is ignored; unknown
      // properties and classes and bad numbers are noted.
      {" MinLength :5 ;FOO: bar ; Required : Upper , vowels ; maxlength: x",
       5,
       0,
       {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       0,
       0,
       3},
      // Outside printable ASCII is dropped with a note.
      {"allowed: [\xC3\xA4"
       "b\t]",
       0,
       0,
       {},
       "b",
       0,
       0,
       1},
      // Several lengths: the largest minimum and smallest maximum count;
      // the newer limits apart.
      {"minlength: 6; minlength: 9; maxlength: 20; maxlength: 16; max-repeating: 3; "
       "max-sequential: 4; allowed: digit",
       9,
       16,
       {},
       digits,
       3,
       4,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PasswordRules rules = ParsePasswordRules(c.text);
    EXPECT_EQ(rules.min_length.value_or(0), c.min);
    EXPECT_EQ(rules.max_length.value_or(0), c.max);
    ASSERT_EQ(rules.required.size(), c.required.size());
    for (std::size_t i = 0; i < c.required.size(); ++i)
      EXPECT_EQ(Characters(rules.required[i].characters), c.required[i]);
    EXPECT_EQ(Characters(rules.allowed),
              c.allowed == "*" ? Characters(*NamedCharacterClass("ascii-printable")) : c.allowed);
    EXPECT_EQ(rules.max_repeating.value_or(0), c.repeating);
    EXPECT_EQ(rules.max_sequential.value_or(0), c.sequential);
    EXPECT_EQ(rules.notes.size(), c.notes)
        << (rules.notes.empty() ? "" : EnglishText(rules.notes[0]));
  }
}

// Each note names what it is and what it is about, and reads in English as
// the console prints it.
TEST(PasswordRules, NotesCarryTheirIdentityAndValues) {
  struct Case {
    const char* text;
    RuleMessage note;
    const char* english;
  };
  const Case cases[] = {
      {"Foo: bar", {RuleMessageId::UnknownProperty, {"foo"}}, "unknown property 'foo' ignored"},
      {"required: lower, shouty",
       {RuleMessageId::UnknownClass, {"shouty"}},
       "unknown character class 'shouty' ignored"},
      {"minlength: 8x",
       {RuleMessageId::NotANumber, {"minlength", "8x"}},
       "'minlength: 8x' is not a number; ignored"},
      {"maxlength; minlength: 4",
       {RuleMessageId::NoValue, {"maxlength"}},
       "'maxlength' has no value; ignored"},
      {"allowed: [a\xC3\xA9"
       "b]",
       {RuleMessageId::NonAsciiDropped, {}},
       "characters outside printable ASCII dropped from a bracket set"},
      {"allowed: [a-z]",
       {RuleMessageId::HyphenDropped, {}},
       "'-' dropped from a bracket set: it counts only as the first character"},
      // A value that holds a mark of its own stays as it is.
      {"%2: x", {RuleMessageId::UnknownProperty, {"%2"}}, "unknown property '%2' ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PasswordRules rules = ParsePasswordRules(c.text);
    ASSERT_EQ(rules.notes.size(), 1u);
    EXPECT_EQ(rules.notes[0], c.note);
    EXPECT_EQ(EnglishText(rules.notes[0]), c.english);
  }
}

TEST(PasswordRules, NamedClassesCoverPrintableAscii) {
  EXPECT_EQ(NamedCharacterClass("special")->count(), 33u);  // space included
  EXPECT_TRUE(NamedCharacterClass("special")->test(' '));
  EXPECT_EQ(NamedCharacterClass("ascii-printable")->count(), 95u);
  EXPECT_EQ(*NamedCharacterClass("unicode"), *NamedCharacterClass("ascii-printable"));
  const AsciiSet letters_digits =
      *NamedCharacterClass("upper") | *NamedCharacterClass("lower") | *NamedCharacterClass("digit");
  EXPECT_EQ(letters_digits | *NamedCharacterClass("special"),
            *NamedCharacterClass("ascii-printable"));
  EXPECT_FALSE(NamedCharacterClass("Upper"));  // the reader lower-cases names first
}

TEST(PasswordRules, EveryBundledRuleParsesWithoutUnknownProperties) {
  const SiteList& sites = SiteList::Bundled();
  ASSERT_EQ(sites.size(), 434u);
  for (const std::string& domain : sites.Domains()) {
    const PasswordRules rules = ParsePasswordRules(sites.Find(domain)->rules.rules);
    for (const RuleMessage& note : rules.notes)
      EXPECT_TRUE(note.id != RuleMessageId::UnknownProperty &&
                  note.id != RuleMessageId::UnknownClass)
          << domain << ": " << EnglishText(note);
    EXPECT_TRUE(rules.allowed.any()) << domain;
    for (const RuleCharacters& required : rules.required)
      EXPECT_TRUE(required.characters.any()) << domain << ": " << required.text;
  }
}

}  // namespace
