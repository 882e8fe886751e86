#include "engine/random_characters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/generation_settings.h"
#include "engine/text_symbols.h"
#include "tests/engine/prepared_lists.h"

namespace {

// Hands out scripted values and records the ranges asked for.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::uint32_t> values) : m_values(std::move(values)) {}
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override {
    calls.emplace_back(lo, hi);
    EXPECT_LT(m_next, m_values.size()) << "more draws than scripted";
    const std::uint32_t value = m_next < m_values.size() ? m_values[m_next++] : lo;
    EXPECT_TRUE(value >= lo && value <= hi) << value << " outside " << lo << ".." << hi;
    return value;
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;

 private:
  std::vector<std::uint32_t> m_values;
  std::size_t m_next = 0;
};

int CountOf(const std::string& password, const std::string& symbols) {
  int count = 0;
  for (char c : password) count += symbols.find(c) != std::string::npos;
  return count;
}

TEST(RandomCharacters, DrawWalksTheListsThenTheInclude) {
  // Small "ab", numeral "1", include "€": T = 4. d = 1..2 is a small letter,
  // 3 the numeral, 4 the include symbol. The first candidate lacks the
  // required numeral, so the password is drawn again from scratch.
  SymbolLists lists;
  lists.small = "ab";
  lists.numeral = "1";
  lists.include = {"\xE2\x82\xAC"};
  const SymbolSetMask mask = kSmallRequired | kNumeralRequired;
  // Candidate 1: d 2 -> small[1] "b", d 4 -> include[0]; no numeral.
  // Candidate 2: d 1 -> small[0] "a", d 3 -> numeral[0] "1".
  ScriptedRandom random({2, 1, 4, 0, 1, 0, 3, 0});
  std::string password = "old";
  EXPECT_EQ(GenerateRandomCharacters(password, 2, mask, lists, random), 2u);
  EXPECT_EQ(password, "a1");
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected_calls = {
      {1, 4}, {0, 1}, {1, 4}, {0, 0}, {1, 4}, {0, 1}, {1, 4}, {0, 0}};
  EXPECT_EQ(random.calls, expected_calls);
}

TEST(RandomCharacters, RequiredSetsAlwaysAppear) {
  RandomSource& random = ProcessRandomSource();
  struct Case {
    SetState small, capital, numerals, special;
    std::uint32_t length;
  };
  const Case cases[] = {
      {SetState::Required, SetState::Required, SetState::Required, SetState::Required, 4},
      {SetState::Allowed, SetState::Required, SetState::Off, SetState::Off, 4},
      {SetState::Off, SetState::Off, SetState::Required, SetState::Allowed, 128},
  };
  for (const Case& c : cases) {
    GenerationSettings settings;
    settings.Algorithm = GenerationAlgorithm::RandomCharacters;
    settings.SmallLetters = c.small;
    settings.CapitalLetters = c.capital;
    settings.Numerals = c.numerals;
    settings.SpecialSymbols = c.special;
    SymbolSetMask mask = DeriveSymbolSetMask(settings);
    const SymbolLists lists = PreparedLists(mask);
    int with_small = 0;
    for (int i = 0; i < 400; ++i) {
      std::string password;
      ASSERT_EQ(GenerateRandomCharacters(password, c.length, mask, lists, random), c.length);
      ASSERT_EQ(password.size(), c.length);
      const int counts[4] = {CountOf(password, lists.small), CountOf(password, lists.capital),
                             CountOf(password, lists.numeral), CountOf(password, lists.special)};
      const SetState states[4] = {c.small, c.capital, c.numerals, c.special};
      const bool one_of_each = c.length == 4 && c.special == SetState::Required;
      for (int set = 0; set < 4; ++set) {
        const int least = states[set] == SetState::Required ? 1 : 0;
        const int most = states[set] == SetState::Off ? 0 : one_of_each ? 1 : 128;
        ASSERT_GE(counts[set], least) << password;
        ASSERT_LE(counts[set], most) << password;
      }
      with_small += counts[0] > 0;
    }
    if (c.small == SetState::Allowed) {  // allowed: sometimes there, sometimes not
      EXPECT_GT(with_small, 0);
      EXPECT_LT(with_small, 400);
    }
  }
}

TEST(RandomCharacters, ExcludedNeverAndIncludedWhole) {
  // Small a excluded but included; 0, O, 1, l excluded; a multi-byte
  // include symbol counts as one character and is never split.
  SymbolSetMask mask = kSmallRequired | kCapitalRequired | kNumeralRequired;
  const SymbolLists lists = PreparedLists(mask, "a0O1l", "a\xE2\x82\xAC");
  RandomSource& random = ProcessRandomSource();
  int with_a = 0, with_euro = 0;
  for (int i = 0; i < 300; ++i) {
    std::string password;
    ASSERT_EQ(GenerateRandomCharacters(password, 12, mask, lists, random), 12u);
    EXPECT_EQ(CountSymbols(password), 12u) << password;
    EXPECT_EQ(password.find_first_of("0O1l"), std::string::npos) << password;
    for (const std::string& symbol : SplitSymbols(password))
      EXPECT_TRUE(symbol.size() == 1 || symbol == "\xE2\x82\xAC") << password;
    with_a += password.find('a') != std::string::npos;
    with_euro += password.find("\xE2\x82\xAC") != std::string::npos;
  }
  EXPECT_GT(with_a, 0);
  EXPECT_GT(with_euro, 0);
}

TEST(RandomCharacters, EverySymbolCountedWithRepeats) {
  // Small letters plus an include list holding a: a has two of the 27 draw
  // slots, every other letter one. 54000 characters: 4000 a's and 2000 of
  // each other letter expected; 10 % either way is over 4 deviations.
  SymbolSetMask mask = kSmallRequired;
  const SymbolLists lists = PreparedLists(mask, "", "a");
  std::map<char, int> counts;
  RandomSource& random = ProcessRandomSource();
  std::string password;
  for (int i = 0; i < 540; ++i) {
    ASSERT_EQ(GenerateRandomCharacters(password, 100, mask, lists, random), 100u);
    for (char c : password) ++counts[c];
  }
  ASSERT_EQ(counts.size(), 26u);
  for (const auto& [symbol, count] : counts) {
    const int expected = symbol == 'a' ? 4000 : 2000;
    EXPECT_GT(count, expected * 9 / 10) << symbol;
    EXPECT_LT(count, expected * 11 / 10) << symbol;
  }
}

TEST(RandomCharacters, NothingToDrawReturnsZeroUntouched) {
  SymbolLists lists;
  lists.small = "abc";
  lists.numeral = "123";
  lists.capital = "ABC";
  lists.special = "!?";
  SymbolLists numeral_missing = lists;
  numeral_missing.numeral.clear();
  const SymbolLists none;
  constexpr SymbolSetMask kFour =
      kSmallRequired | kCapitalRequired | kNumeralRequired | kSpecialRequired;
  struct Case {
    std::uint32_t length;
    SymbolSetMask mask;
    const SymbolLists* lists;
  };
  const Case cases[] = {
      {8, 0, &lists},                                            // no set
      {0, kSmallRequired, &lists},                               // no length
      {8, kSmallRequired, &none},                                // no symbols at all
      {8, kSmallRequired | kNumeralRequired, &numeral_missing},  // a required set can never appear
      {3, kFour, &lists},  // more required sets than positions
  };
  ScriptedRandom random({});
  for (const Case& c : cases) {
    std::string password = "untouched";
    EXPECT_EQ(GenerateRandomCharacters(password, c.length, c.mask, *c.lists, random), 0u);
    EXPECT_EQ(password, "untouched");
  }
  EXPECT_TRUE(random.calls.empty());
}

}  // namespace
