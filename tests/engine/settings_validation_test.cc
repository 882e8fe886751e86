// The algorithm table and the checks of the excluded and included symbols
// that every front end calls.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/algorithms.h"
#include "engine/generation_settings.h"
#include "engine/text_symbols.h"

namespace {

// The stored numbers are those the settings files have always held: 1
// pronounceable, 0 random characters, 2 passphrases; a number no algorithm
// has names none, so that no reader takes it for another algorithm.
TEST(Algorithms, EachHasOneStoredNumberAndOneName) {
  EXPECT_EQ(TraitsOf(GenerationAlgorithm::Pronounceable).stored_number, 1u);
  EXPECT_EQ(TraitsOf(GenerationAlgorithm::RandomCharacters).stored_number, 0u);
  EXPECT_EQ(TraitsOf(GenerationAlgorithm::Passphrase).stored_number, 2u);
  std::set<std::uint32_t> numbers;
  std::set<std::string_view> names;
  for (const AlgorithmTraits& traits : kAlgorithms) {
    EXPECT_TRUE(numbers.insert(traits.stored_number).second) << traits.cli_name;
    EXPECT_TRUE(names.insert(traits.cli_name).second) << traits.cli_name;
    EXPECT_EQ(AlgorithmOfStoredNumber(traits.stored_number), traits.algorithm);
    EXPECT_EQ(AlgorithmNamed(traits.cli_name), traits.algorithm);
  }
  EXPECT_EQ(HighestStoredAlgorithmNumber(), 2u);
  for (const std::uint32_t number : {3u, 7u, 0xFFFFFFFFu})
    EXPECT_EQ(AlgorithmOfStoredNumber(number), std::nullopt) << number;
  EXPECT_EQ(AlgorithmNamed("words"), std::nullopt);
}

TEST(ValidateSymbolText, RefusesWhatTheWindowRefusesWithItsMessages) {
  struct Case {
    std::string text;
    const char* message;  // null: accepted
  };
  std::string limit;
  for (std::size_t i = 0; i < kMaxSymbolText; ++i) limit += "\xC3\xA9";
  const Case kCases[] = {
      {"", nullptr},
      {"l1O0", nullptr},
      {limit, nullptr},  // characters, not bytes, are counted
      {limit + "x", "Enter at most 256 characters"},
      {std::string(kMaxSymbolText + 1, 'a'), "Enter at most 256 characters"},
      {"ab\tc", "Control characters cannot be used as symbols"},          // C0
      {"\x7F", "Control characters cannot be used as symbols"},           // DEL
      {"x\xC2\x85", "Control characters cannot be used as symbols"},      // C1
      {"\xE2\x80\xA8y", "Control characters cannot be used as symbols"},  // line separator
      {"a\xE2\x80\xA9", "Control characters cannot be used as symbols"},  // paragraph separator
      {"caf\xE9", "The symbols are not valid UTF-8 text"},
      {"\xED\xA0\x80", "The symbols are not valid UTF-8 text"},  // a surrogate
  };
  for (const Case& c : kCases) {
    for (const SettingField field : {SettingField::Exclude, SettingField::Include}) {
      const std::optional<ValidationError> error = ValidateSymbolText(field, c.text);
      if (c.message == nullptr) {
        EXPECT_FALSE(error) << c.text;
        continue;
      }
      ASSERT_TRUE(error) << c.text;
      EXPECT_EQ(error->text, c.message);
      EXPECT_EQ(error->field, field);
      EXPECT_EQ(error->caption, field == SettingField::Exclude ? "Invalid excluded symbols"
                                                               : "Invalid included symbols");
    }
  }
}

TEST(CutToSymbols, KeepsWholeCharactersUpToTheLimit) {
  EXPECT_EQ(CutToSymbols("abcdef", 4), "abcd");
  EXPECT_EQ(CutToSymbols("ab", 4), "ab");
  EXPECT_EQ(CutToSymbols("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(CutToSymbols("a\xFF"
                         "bc",
                         2),
            "a\xFF");  // a stray byte is one symbol
}

}  // namespace
