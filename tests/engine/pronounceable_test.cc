// The pronounceable generator: fixed draw sequences that show single rules,
// and properties of many passwords made from a seeded source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pronounceable.h"
#include "engine/spoken_names.h"
#include "tests/engine/scripted_random.h"
#include "tests/engine/seeded_random.h"
#include "tests/engine/test_clocks.h"

namespace {

// Positions in UnitDrawTable that give a unit, and unit indices.
constexpr std::uint32_t kDrawA = 0, kDrawB = 10, kDrawC = 18, kDrawD = 30, kDrawE = 42, kDrawI = 76,
                        kDrawL = 102, kDrawN = 114, kDrawO = 124, kDrawS = 150, kDrawT = 158,
                        kDrawX = 190, kDrawY = 191, kDrawQu = 208;
// Scripts feed draw positions, while carry-overs hold unit indices, and the two differ: kDrawB is
// 10, after the ten entries for "a", but kUnitB is 1.
constexpr std::uint8_t kUnitA = 0, kUnitB = 1, kUnitL = 11, kUnitO = 14, kUnitQu = 32;

const std::string kSmall = "abcdefghijklmnopqrstuvwxyz";
const std::string kCapital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The order of the symbols matters to the scripts, which pick by index: 7 gives '7', and in the
// special symbols 0 gives '!' and 31 gives '~'.
const std::string kNumeral = "0123456789";
const std::string kSpecial = "!\"#$%&'()*+.-,/:;<=>?@[\\]^_`{|}~";

// The working lists for a mask, as a run prepares them: the sets in use
// without the excluded symbols, and the exclusions that belong to them.
SymbolLists ListsFor(SymbolSetMask mask, std::string_view exclude = "",
                     std::vector<std::string> include = {}) {
  SymbolLists lists;
  const auto fill = [&](std::string& list, const std::string& set, SymbolSetMask bits) {
    // One bit of the set is enough to put it in use. For a set not in use the return skips the
    // exclusions too, so "eT5!" with small letters alone records only "e".
    if (!(mask & bits)) return;
    for (char c : set)
      if (exclude.find(c) == std::string_view::npos) list += c;
    // Exclusions are collected set by set, not in the order given: with every set in use, "eT5!"
    // is recorded as "Te5!".
    for (char c : exclude)
      if (set.find(c) != std::string::npos) lists.exclude += c;
  };
  fill(lists.capital, kCapital, kCapitalBits);
  fill(lists.small, kSmall, kSmallBits);
  fill(lists.numeral, kNumeral, kNumeralBits);
  fill(lists.special, kSpecial, kSpecialBits);
  lists.include = std::move(include);
  return lists;
}

// Counts the bytes that do not continue a character, that is, whose top two bits are not 10. E2 82
// AC counts as one, because only E2 passes the test. The text must be well-formed UTF-8.
std::size_t Utf8Characters(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// Starts with one empty part, so n hyphens give n + 1 parts and an empty text gives one empty
// part. A '-' in the password does not disturb the split, because its spoken form is HYPHEN.
std::vector<std::string> SplitOnHyphen(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '-')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Compares with ASCII ranges, so the locale has no influence and the bytes of a multi-byte UTF-8
// symbol are never letters.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Only symbols of one byte are looked up. A longer symbol, or one without an entry, stands for
// itself, as the euro sign does in the hyphenated form.
std::string SpokenOf(const std::string& symbol) {
  for (const SpokenName& entry : SpokenNames)
    if (symbol.size() == 1 && entry.symbol == symbol[0]) return std::string(entry.name);
  return symbol;
}

// Vowel units of a syllable's text: the vowel letters once "qu" (the only
// two-letter unit holding a vowel letter) is taken out.
int VowelUnits(std::string text) {
  // Setting bit 0x20 turns an ASCII capital into its small letter, 'A' 0x41 into 0x61, and leaves
  // small letters alone.
  for (char& c : text) c = static_cast<char>(c | 0x20);
  int vowels = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // This step and the loop's own pass over both letters, so "quent" counts one vowel unit and
    // not two.
    if (text.compare(i, 2, "qu") == 0)
      ++i;
    else
      vowels += std::string_view("aeiouy").find(text[i]) != std::string_view::npos;
  }
  return vowels;
}

// Walks the hyphenated form against the password. Each part is a syllable
// standing as-is in the password (letters of one case) or the spoken form of
// the one symbol there; `include` resolves symbols of several bytes. Also
// checks the first-element and last-syllable vowel rules.
void ExpectHyphenatedMapsBack(const std::string& password, const std::string& hyphenated,
                              const std::vector<std::string>& include) {
  SCOPED_TRACE(password + "  /  " + hyphenated);
  const std::vector<std::string> parts = SplitOnHyphen(hyphenated);
  // A byte offset into the password, not a count of characters; it moves on by the size of
  // whatever each part stands for.
  std::size_t at = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::string& part = parts[k];
    ASSERT_FALSE(part.empty());
    // Catches a hyphenated form that has parts left over once the password is used up.
    ASSERT_LT(at, password.size());
    // Both conditions are needed. "ONE" consists of letters, but the password has '1' at that
    // place; a euro sign matches the password, but is no syllable.
    if (std::all_of(part.begin(), part.end(), IsLetter) &&
        password.compare(at, part.size(), part) == 0) {
      // The part is known to hold only letters here, so one comparison tells the case: capitals
      // lie below 'a' in ASCII.
      EXPECT_TRUE(std::all_of(part.begin(), part.end(), [](char c) { return c >= 'a'; }) ||
                  std::all_of(part.begin(), part.end(), [](char c) { return c <= 'Z'; }))
          << "syllable of mixed case: " << part;
      const int vowels = VowelUnits(part);
      if (k == 0) {
        // A leading 'y' counts as a vowel unit but not as a real vowel. "y" alone has vowels 1 and
        // real 0 and fails, "by" has 1 and 1 and passes, and "ya" passes because it has two vowel
        // units.
        const int real = vowels - ((part[0] | 0x20) == 'y');
        EXPECT_FALSE(vowels <= 1 && real == 0) << "first syllable without a real vowel: " << part;
      }
      if (k + 1 == parts.size()) {
        // "be" may stand earlier in a password but not at its end, since its only vowel unit is
        // the final e.
        EXPECT_FALSE(vowels == 1 && (part.back() | 0x20) == 'e')
            << "completed by a lone final e: " << part;
      }
      at += part.size();
      continue;
    }
    // A symbol: one byte of a set, or an include symbol of several bytes.
    std::string symbol = password.substr(at, 1);
    // The longest include symbol that matches here wins. One of a single byte needs no
    // replacement, because substr has already taken that byte.
    for (const std::string& inc : include)
      if (password.compare(at, inc.size(), inc) == 0 && inc.size() > symbol.size()) symbol = inc;
    EXPECT_EQ(part, SpokenOf(symbol)) << "at byte " << at;
    at += symbol.size();
  }
  // All parts may match and still leave a tail of the password that the hyphenated form does not
  // mention.
  EXPECT_EQ(at, password.size());
}

// ---------------------------------------------------------------------------
// Fixed draw sequences.

struct ScriptCase {
  const char* rule;
  std::uint32_t length;
  SymbolSetMask mask;
  const char* exclude;
  std::vector<std::string> include;
  // The values the generator receives, in order. The test also requires that none is left over, so
  // a case fixes how many draws are made as well as their effect.
  std::vector<std::uint32_t> draws;
  const char* password;
  const char* hyphenated;
};

// Joins pieces of a script, so that a long run of equal draws can stand between its opening and
// its end.
std::vector<std::uint32_t> Concat(std::initializer_list<std::vector<std::uint32_t>> pieces) {
  std::vector<std::uint32_t> all;
  for (const auto& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

// In the draw-limit case, 42 rounds of {1, kDrawE} follow one numeral draw, which makes 43 counted
// draws. Each round offers a lone final e, which may not complete the password, so only the
// counter ends the attempt.
std::vector<std::uint32_t> Repeat(std::vector<std::uint32_t> piece, int times) {
  std::vector<std::uint32_t> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

// In the scripts a draw from 1 to 26 asks for a syllable and a higher one for a symbol, followed
// by its index. For "7a", the draws 1, b, a fill the length with "ba", but the numeral is missing,
// so the password starts over; 27 and 7 then give '7', and 1 and a give "a".
TEST(PronounceableScriptTest, EachRuleShowsInAFixedSequence) {
  const std::vector<std::string> euro30(30, "\xE2\x82\xAC");
  // clang-format off
  const ScriptCase cases[] = {
      // The letter draw range is 26; each syllable is a draw d, then its units.
      {"first element 'y' alone has no real vowel", 1, kSmallRequired, "", {},
       {1, kDrawY, 1, kDrawA}, "a", "a"},
      {"first element without any vowel", 2, kSmallRequired, "", {},
       {1, kDrawB, kDrawL, 1, kDrawB, kDrawA}, "ba", "ba"},
      {"syllable completing the password with a lone final e", 3, kSmallRequired | kNumeralRequired, "", {},
       {27, 7, 1, kDrawB, kDrawE, 1, kDrawB, kDrawA}, "7ba", "SEVEN-ba"},
      {"required numeral missing: the password starts over", 2, kSmallRequired | kNumeralRequired, "", {},
       {1, kDrawB, kDrawA, 27, 7, 1, kDrawA}, "7a", "SEVEN-a"},
      // "acs" ends early at the pair "cs"; "ba" after it makes c, s, b.
      {"three consonants across two syllables", 5, kSmallRequired, "", {},
       {1, kDrawA, kDrawC, kDrawS, 1, kDrawB, kDrawA, 1, kDrawA, kDrawB}, "acsab", "acs-ab"},
      {"small and capital: a coin of 1 capitalises", 2, kSmallRequired | kCapitalRequired, "", {},
       {1, kDrawB, kDrawA, 1}, "BA", "BA"},
      {"small and capital: a coin of 0 keeps small letters", 2, kSmallRequired | kCapitalRequired, "", {},
       {1, kDrawB, kDrawA, 0}, "ba", "ba"},
      {"capital letters alone: no coin", 2, kCapitalRequired, "", {}, {1, kDrawB, kDrawA}, "BA", "BA"},
      {"excluded small letter rejects the syllable", 2, kSmallRequired, "b", {},
       {1, kDrawB, kDrawA, 1, kDrawD, kDrawA}, "da", "da"},
      {"excluded capital is checked after capitalising", 2, kSmallRequired | kCapitalRequired, "B", {},
       {1, kDrawB, kDrawA, 1, 1, kDrawB, kDrawA, 0}, "ba", "ba"},
      // Numerals and specials without letters: range 10/2 + 32/4 = 13, of
      // which 1..10 give a numeral and 11..13 a special symbol.
      {"numerals and specials share the range by full list lengths", 4,
       kNumeralRequired | kSpecialRequired | kNumeralAllowed | kSpecialAllowed, "", {},
       {10, 9, 11, 0, 13, 31, 1, 0}, "9!~0", "NINE-EXCLAMATION_POINT-TILDE-ZERO"},
      // Letters, numerals, specials: range 26 + 5 + 8 = 39.
      {"letters take 1..26, numerals 27..36, specials 37..39", 4,
       kSmallRequired | kNumeralAllowed | kSpecialAllowed, "", {},
       {27, 0, 36, 9, 37, 0, 26, kDrawA}, "09!a", "ZERO-NINE-EXCLAMATION_POINT-a"},
      // 30 include symbols: range 26 + 5 + 8 + 30 = 69; 69 is past 26 + 10 + 32.
      {"include symbol of three bytes counts as one character", 3,
       kSmallRequired | kNumeralAllowed | kSpecialAllowed, "", euro30,
       {69, 0, 1, kDrawB, kDrawA}, "\xE2\x82\xAC" "ba", "\xE2\x82\xAC-ba"},
      {"include symbol without specials, spoken by its name", 3, kSmallRequired, "", {"-"},
       {27, 0, 1, kDrawB, kDrawA}, "-ba", "HYPHEN-ba"},
      // Draw limit for length 2: 4 * 2 + 34 = 42 draws, the 43rd starts over.
      {"draw counter above 4 x length + 34 starts over", 2, kSmallRequired | kNumeralRequired, "", {},
       Concat({{27, 7}, Repeat({1, kDrawE}, 42), {27, 3, 1, kDrawA}}), "3a", "THREE-a"},
  };
  // clang-format on
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.rule);
    ScriptedRandom random(c.draws);
    // Fresh for each case; a unit left over from the case before would open the next syllable and
    // shift its script.
    SyllableCarryOver carry;
    FrozenMilliseconds clock;
    // The old contents show whether the call replaces both texts or appends to them.
    std::string password = "old", hyphenated = "old";
    // Catching the exception here turns a wrong draw into a failure of this case, and the
    // remaining cases still run.
    try {
      EXPECT_EQ(GeneratePronounceable(password, hyphenated, c.length, c.mask,
                                      ListsFor(c.mask, c.exclude, c.include), random, carry, clock),
                c.length);
    } catch (const std::logic_error& e) {
      ADD_FAILURE() << e.what();  // drew differently from the script
    }
    EXPECT_EQ(password, c.password);
    EXPECT_EQ(hyphenated, c.hyphenated);
    // Values left over mean that the generator accepted something the script expected it to
    // reject.
    EXPECT_EQ(random.unused(), 0u);
  }
}

TEST(PronounceableScriptTest, NothingToMakeReturnsZeroWithEmptyTexts) {
  const struct {
    const char* why;
    std::uint32_t length;
    SymbolSetMask mask;
    SymbolLists lists;
  } cases[] = {
      {"mask 0", 8, 0, ListsFor(kSmallBits)},
      {"length 0", 0, kSmallRequired, ListsFor(kSmallRequired)},
      {"empty lists", 8, kSmallRequired | kNumeralAllowed, SymbolLists{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // With an empty script there is nothing to draw, so the call has to return before it asks for
    // a number.
    ScriptedRandom random({});
    SyllableCarryOver carry;
    FrozenMilliseconds clock;
    std::string password = "old", hyphenated = "old";
    EXPECT_EQ(GeneratePronounceable(password, hyphenated, c.length, c.mask, c.lists, random, carry,
                                    clock),
              0u);
    EXPECT_EQ(password, "");
    EXPECT_EQ(hyphenated, "");
  }
}

// ---------------------------------------------------------------------------
// Syllables and the carry-over.

TEST(BuildSyllableTest, CandidatesBreakEndOrCarryByTheRules) {
  // clang-format off
  const struct {
    const char* rule;
    // The limit on the syllable's length. Early ends are allowed: "acs" stops at three letters of
    // five.
    std::uint32_t budget;
    // The fields are count, unit and earlier, with the later unit first: {2, kUnitL, kUnitB} means
    // b and then l, and the syllable that starts from it is "blad".
    SyllableCarryOver carry_in;
    std::vector<std::uint32_t> draws;
    const char* syllable;
    // The index of the last unit, not of the last letter: "quent" has five letters in four units,
    // so it is 3.
    int last;
    SyllableCarryOver carry_out;
  } cases[] = {
      {"x may not start a syllable", 2, {}, {kDrawX, kDrawB, kDrawA}, "ba", 1, {}},
      {"a consonant alone cannot fill the budget", 1, {}, {kDrawB, kDrawA}, "a", 0, {}},
      {"b, s may not open a syllable", 2, {}, {kDrawB, kDrawS, kDrawA}, "ba", 1, {}},
      {"a pair with an end mark ends the syllable early", 5, {}, {kDrawA, kDrawC, kDrawS}, "acs", 2, {}},
      {"a vowel after two vowels breaks", 3, {}, {kDrawA, kDrawI, kDrawO, kDrawD}, "aid", 2, {}},
      {"a split pair after a vowel carries the second unit", 5, {}, {kDrawA, kDrawQu}, "a", 0, {1, kUnitQu, 0}},
      {"a carried unit is tried first", 5, {1, kUnitQu, 0}, {kDrawE, kDrawN, kDrawT}, "quent", 3, {}},
      {"a second vowel after a consonant is carried", 6, {}, {kDrawB, kDrawA, kDrawD, kDrawA}, "bad", 2,
       {1, kUnitA, 0}},
      {"a must-start pair after a vowel carries both units", 6, {}, {kDrawA, kDrawB, kDrawL}, "a", 0,
       {2, kUnitL, kUnitB}},
      {"a carried pair opens the syllable; l, b needs a vowel before it", 4, {2, kUnitL, kUnitB},
       {kDrawB, kDrawA, kDrawD}, "blad", 3, {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    ScriptedRandom random(c.draws);
    SyllableCarryOver carry = c.carry_in;
    // One slot for each budgeted letter is enough, because a unit has at least one letter.
    std::vector<std::uint8_t> units(c.budget);
    std::string syllable;
    int last = -1;
    ASSERT_TRUE(BuildSyllable(syllable, c.budget, units, last, carry, random));
    EXPECT_EQ(syllable, c.syllable);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(carry.count, c.carry_out.count);
    // Only the fields that the count covers are compared; with count 0 neither unit has a meaning,
    // and with 1 only the later one has.
    if (c.carry_out.count >= 1) {
      EXPECT_EQ(carry.unit, c.carry_out.unit);
    }
    if (c.carry_out.count == 2) {
      EXPECT_EQ(carry.earlier, c.carry_out.earlier);
    }
    EXPECT_EQ(random.unused(), 0u);
  }
}

TEST(PronounceableCarryTest, LeftoverOfOnePasswordStartsTheNext) {
  // Both calls below must share this object, since it is the only thing that takes the "o" from
  // the first password to the second.
  SyllableCarryOver carry;
  FrozenMilliseconds clock;
  std::string password, hyphenated;
  // "e" then "o": the pair splits, "o" is carried; two numerals complete it.
  ScriptedRandom first({1, kDrawE, kDrawO, 27, 7, 27, 8});
  ASSERT_EQ(GeneratePronounceable(password, hyphenated, 3, kSmallRequired | kNumeralRequired,
                                  ListsFor(kSmallRequired | kNumeralRequired), first, carry, clock),
            3u);
  EXPECT_EQ(password, "e78");
  EXPECT_EQ(hyphenated, "e-SEVEN-EIGHT");
  EXPECT_EQ(carry.count, 1);
  EXPECT_EQ(carry.unit, kUnitO);

  // The next password's first syllable starts with the carried "o".
  ScriptedRandom second({1, kDrawB});
  ASSERT_EQ(GeneratePronounceable(password, hyphenated, 2, kSmallRequired, ListsFor(kSmallRequired),
                                  second, carry, clock),
            2u);
  EXPECT_EQ(password, "ob");
  EXPECT_EQ(second.unused(), 0u);
}

TEST(SyllableChecksTest, BadVowelPlacement) {
  // These are unit indices under the names of their letters, so that the cases read as words. r is
  // 16 and not 17 because q occurs only in the unit "qu".
  enum : std::uint8_t { a = 0, b = 1, d = 3, e = 4, i = 8, r = 16, y = 23 };
  // clang-format off
  const struct {
    std::vector<std::uint8_t> units;
    bool bad;
  } cases[] = {
      {{}, false},
      {{b, a, d}, false},
      {{a, b, a}, true},      // a second vowel after a consonant
      {{a, b, e}, false},     // ... unless it is the closing e at the end
      {{a, b, e, d}, true},   // ... and only at the end
      {{b, d, r}, true},      // three consonants
      {{a, e, i}, true},      // three vowels
      {{y, a, e}, false},     // three vowels led by a semivowel
      {{y, b, a}, false},     // a leading semivowel is no vowel yet
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(BadVowelPlacement(c.units), c.bad) << ::testing::PrintToString(c.units);
}

TEST(SyllableChecksTest, HasForbiddenSequence) {
  // The three-vowel cases use a, i and not a, e: the latter is forbidden as a pair already and
  // would hide whether the three-vowel rule works.
  enum : std::uint8_t { a = 0, b = 1, d = 3, e = 4, i = 8, o = 14, r = 16, y = 23 };
  // clang-format off
  const struct {
    std::vector<std::uint8_t> units;
    bool forbidden;
  } cases[] = {
      {{b, a, d, a}, false},
      {{a, e}, true},        // a forbidden pair
      {{a, b, d, r}, true},  // three consonants, even across syllables
      {{a, i, o}, true},     // three vowels led by a real vowel
      {{y, a, i}, false},    // ... but not when led by a semivowel
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(HasForbiddenSequence(c.units), c.forbidden) << ::testing::PrintToString(c.units);
}

// ---------------------------------------------------------------------------
// Properties over many passwords.

struct PropertyCase {
  // Becomes part of the GoogleTest test name, so it must be unique and may contain only letters,
  // digits and underscores.
  const char* name;
  SymbolSetMask mask;
  const char* exclude;
  std::vector<std::string> include;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the case.
void PrintTo(const PropertyCase& c, std::ostream* out) { *out << c.name; }

class PronounceablePropertyTest : public ::testing::TestWithParam<PropertyCase> {};

// Makes 250 passwords for one mask and takes each apart symbol by symbol. The checks hold for any
// sequence of draws, so they do not depend on what the seed yields.
TEST_P(PronounceablePropertyTest, ExactLengthAllowedSymbolsRequiredSetsAndHyphenatedForm) {
  const PropertyCase& c = GetParam();
  const SymbolLists lists = ListsFor(c.mask, c.exclude, c.include);
  const std::string singles = lists.capital + lists.small + lists.numeral + lists.special;
  SeededRandom random(0x5eed + c.mask);
  // Lives across all 250 passwords, so many of them can start with units left over from the one
  // before.
  SyllableCarryOver carry;
  FrozenMilliseconds clock;
  std::string password, hyphenated;
  for (std::uint32_t n = 0; n < 250; ++n) {
    // The shortest and the longest length come first; after that the lengths run from 6 up to 128
    // and then from 4 to 128 again. Even 4 leaves room for a letter, a numeral and a special
    // symbol.
    const std::uint32_t length = n < 2 ? (n == 0 ? 4 : 128) : 4 + n % 125;
    ASSERT_EQ(
        GeneratePronounceable(password, hyphenated, length, c.mask, lists, random, carry, clock),
        length);
    SCOPED_TRACE(password);
    // Length is counted in characters: a euro sign adds one to it but three bytes to the password.
    ASSERT_EQ(Utf8Characters(password), length);
    bool letter = false, numeral = false, special = false;
    for (std::size_t at = 0; at < password.size();) {
      std::size_t size = 1;
      for (const std::string& inc : c.include)
        if (password.compare(at, inc.size(), inc) == 0) size = std::max(size, inc.size());
      const std::string symbol = password.substr(at, size);
      const bool listed = size == 1 && singles.find(symbol[0]) != std::string::npos;
      ASSERT_TRUE(listed ||
                  std::find(c.include.begin(), c.include.end(), symbol) != c.include.end())
          << "unexpected symbol " << symbol;
      letter |= size == 1 && IsLetter(symbol[0]);
      numeral |= size == 1 && kNumeral.find(symbol[0]) != std::string::npos;
      // The extra condition matters for an include symbol such as "-": it is one of the special
      // symbols, but does not meet the requirement unless the special list itself holds it.
      special |= size == 1 && kSpecial.find(symbol[0]) != std::string::npos && listed;
      at += size;
    }
    // Reads as "if required, then present". Either case will do, even when both are required,
    // because a coin decides the case of a syllable.
    EXPECT_TRUE(letter || !(c.mask & (kSmallRequired | kCapitalRequired)));
    EXPECT_TRUE(numeral || !(c.mask & kNumeralRequired));
    EXPECT_TRUE(special || !(c.mask & kSpecialRequired));
    ExpectHyphenatedMapsBack(password, hyphenated, c.include);
    // A fatal failure inside the helper leaves only the helper, so it is looked for here; stopping
    // at the first bad password avoids hundreds of similar reports.
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }
}

// The cases include a run without syllables, include symbols of two, one and three bytes, and an
// exclusion from each of the four sets.
INSTANTIATE_TEST_SUITE_P(
    Masks, PronounceablePropertyTest,
    ::testing::Values(
        PropertyCase{"small", kSmallRequired, "", {}},
        PropertyCase{"capital", kCapitalRequired, "", {}},
        PropertyCase{"small_and_capital", kSmallRequired | kCapitalRequired, "", {}},
        PropertyCase{"numerals_only", kNumeralRequired, "", {}},
        PropertyCase{"all_required", kRequiredBits, "", {}},
        PropertyCase{"letters_and_includes", kSmallRequired, "", {"\xC3\x9F", "-", "\xE2\x82\xAC"}},
        PropertyCase{"exclusions", kRequiredBits | kSpecialAllowed, "eT5!", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PronounceableIncludeTest, IncludeSymbolsNeedMoreThanTheUnusedNumeralAndSpecialWeight) {
  // With all 10 numerals and 32 specials in use, 5 + 24 = 29 of the range is
  // never reached by its own set; only a 30th include symbol gets a draw.
  const SymbolSetMask mask = kSmallRequired | kNumeralAllowed | kSpecialAllowed;
  const std::string euro = "\xE2\x82\xAC";
  // The draw range is 26 + 5 + 8 plus the count, so it ends at 68 or 69, while include symbols
  // begin only after 26 + 10 + 32 = 68.
  for (const std::size_t count : {29u, 30u}) {
    SCOPED_TRACE(count);
    // Equal entries are not merged: it is the length of the list that widens the range.
    const SymbolLists lists = ListsFor(mask, "", std::vector<std::string>(count, euro));
    SeededRandom random(count);
    SyllableCarryOver carry;
    FrozenMilliseconds clock;
    std::string password, hyphenated;
    int with_include = 0;
    for (int n = 0; n < 100; ++n) {
      ASSERT_EQ(GeneratePronounceable(password, hyphenated, 32, mask, lists, random, carry, clock),
                32u);
      // Counts passwords that contain the symbol, not its occurrences.
      with_include += password.find(euro) != std::string::npos;
    }
    if (count == 29) {
      EXPECT_EQ(with_include, 0);
    } else {
      EXPECT_GT(with_include, 10);  // one draw in 69: about a quarter of these passwords
    }
  }
}

// ---------------------------------------------------------------------------
// Impossible conditions end by the one-second limit.

TEST(PronounceableLimitTest, ImpossibleConditionsEndAfterOneSecondOfTheClock) {
  // The second case needs its include symbol: with every list empty the call would return at once,
  // whereas "x" gives it something to draw that can never supply the required numeral.
  const struct {
    const char* why;
    SymbolSetMask mask;
    SymbolLists lists;
  } cases[] = {
      {"every vowel excluded", kSmallRequired, ListsFor(kSmallRequired, "aeiouy")},
      {"a required set with nothing to draw", kNumeralRequired, ListsFor(0, "", {"x"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SeededRandom random(7);
    SyllableCarryOver carry;
    // Time moves on with the readings, so the limit is reached without waiting and the number of
    // readings can be checked exactly.
    SteppingMilliseconds clock;
    std::string password, hyphenated;
    EXPECT_EQ(
        GeneratePronounceable(password, hyphenated, 12, c.mask, c.lists, random, carry, clock), 0u);
    // Giving up leaves both texts empty, not a partly made password.
    EXPECT_EQ(password, "");
    EXPECT_EQ(hyphenated, "");
    EXPECT_EQ(clock.now, 1001u)
        << "the start reading plus one reading per draw until 1000 ms have passed";
  }
}

// The programs' form of the call runs on the real clock: it, too, gives up.
TEST(PronounceableLimitTest, EveryVowelExcludedGivesUpOnTheRealClock) {
  const SymbolLists lists = ListsFor(kSmallRequired, "aeiouy");
  SeededRandom random(11);
  std::string password = "old", hyphenated = "old";
  // This form takes neither a carry-over nor a clock, so the test really lasts until the
  // one-second limit.
  EXPECT_EQ(GeneratePronounceable(password, hyphenated, 16, kSmallRequired, lists, random), 0u);
  EXPECT_EQ(password, "");
  EXPECT_EQ(hyphenated, "");
}

}  // namespace
