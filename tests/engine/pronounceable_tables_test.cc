// The unit, pair, unit-draw and spoken-name tables of the pronounceable
// generator, checked value for value against the published tables.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pair_table.h"
#include "engine/spoken_names.h"
#include "engine/unit_draw_table.h"
#include "engine/unit_table.h"

namespace {

// Compares the generator's four constant tables with expectations written out in the tests. The
// order of these names is the key to three of them: a position here is the index into UnitTable,
// the row and column of PairTable and the value stored in UnitDrawTable. The pair values are
// covered twice, by checksums over the whole table and by a few rows in full. The spoken names use
// no units and are compared by position alone.
constexpr const char* kUnitNames[kUnitCount] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i",  "j",  "k",  "l",  "m",  "n",  "o",  "p",  "r",
    "s", "t", "u", "v", "w", "x", "y", "z", "ch", "gh", "ph", "rh", "sh", "th", "wh", "qu", "ck"};

// Row names in the tests must be spelled as in kUnitNames; -1 marks a name that is not there and
// is no valid row.
int UnitIndex(const std::string& name) {
  for (std::size_t i = 0; i < kUnitCount; ++i)
    if (name == kUnitNames[i]) return static_cast<int>(i);
  return -1;
}

TEST(UnitTableTest, NamesInOrderAndFlagsOnlyWhereGiven) {
  // clang-format off
  const std::map<std::string, std::uint16_t> flagged = {
      {"a", UNIT_VOWEL}, {"e", UNIT_CLOSING_VOWEL | UNIT_VOWEL}, {"i", UNIT_VOWEL},
      {"o", UNIT_VOWEL}, {"u", UNIT_VOWEL}, {"x", UNIT_NO_START},
      {"y", UNIT_VOWEL | UNIT_SEMIVOWEL}, {"ck", UNIT_NO_START}};
  // clang-format on
  EXPECT_EQ(UNIT_NO_START, 0x08);
  // The flags are single bits that add up, so "e" must hold 0x04 | 0x02 = 0x06 and "y" 0x02 | 0x01
  // = 0x03. Pinning the numbers matters because the map above uses the same constants and would
  // follow a changed value.
  EXPECT_EQ(UNIT_CLOSING_VOWEL, 0x04);
  EXPECT_EQ(UNIT_VOWEL, 0x02);
  EXPECT_EQ(UNIT_SEMIVOWEL, 0x01);
  for (std::size_t i = 0; i < kUnitCount; ++i) {
    SCOPED_TRACE(kUnitNames[i]);
    EXPECT_EQ(UnitTable[i].name, kUnitNames[i]);
    // A unit that is not in the map must have no flags at all, so a stray flag fails just like a
    // missing one.
    const auto it = flagged.find(kUnitNames[i]);
    EXPECT_EQ(UnitTable[i].flags, it == flagged.end() ? 0 : it->second);
  }
}

TEST(PairTableTest, ChecksumsOverEveryValue) {
  // Plain sum and a position-weighted sum of all 1156 values: a value moved to
  // another cell or mistyped changes at least one of them.
  std::uint64_t sum = 0, weighted = 0;
  for (std::size_t i = 0; i < kUnitCount; ++i)
    for (std::size_t j = 0; j < kUnitCount; ++j) {
      EXPECT_LE(PairTable[i][j], 0xFFu) << "only the low 8 bits are used";
      sum += PairTable[i][j];
      // The weight is the cell's position counted row by row from 1: [0][0] weighs 1, [1][0]
      // weighs 35 and the last cell 1156. Swapping neighbouring values 3 and 5 keeps the plain sum
      // but moves this one by 2.
      weighted += (i * kUnitCount + j + 1) * PairTable[i][j];
    }
  EXPECT_EQ(sum, 62513u);
  EXPECT_EQ(weighted, 36977747u);
}

TEST(PairTableTest, SpotRowsMatchThePublishedOctal) {
  // clang-format off
  const std::map<std::string, std::string> rows = {
      {"a", "010 000 000 000 010 000 000 141 000 000 000 000 000 000 010 000 000 000 000 000 000 000 000 000 000 000 "
            "010 000 010 000 000 010 041 000"},
      {"s", "000 141 001 141 000 141 141 141 000 141 000 205 005 025 000 000 101 120 000 000 141 205 010 000 141 205 "
            "141 141 010 141 141 010 005 100"},
      {"w", "000 120 141 122 000 120 122 141 000 141 120 124 120 120 000 120 205 120 120 000 120 141 120 000 120 100 "
            "141 100 010 100 100 010 141 100"},
      {"y", "000 100 101 100 000 101 100 141 201 101 100 101 100 100 000 100 141 100 100 000 101 141 100 010 100 141 "
            "141 141 010 141 141 010 141 010"},
      {"gh", "000 161 161 161 000 161 161 161 201 161 161 161 161 161 201 141 161 120 120 161 161 161 010 161 161 161 "
             "010 161 010 161 161 010 161 010"},
      {"wh", "201 010 010 010 201 010 010 010 201 010 010 010 010 010 201 010 010 010 010 010 010 010 010 201 010 010 "
             "010 010 010 010 010 010 010 010"},
      {"ck", "141 141 141 141 141 141 141 141 141 141 141 141 141 141 141 141 141 100 141 141 141 141 010 100 141 141 "
             "141 141 010 141 141 010 141 010"},
  };
  // clang-format on
  for (const auto& [name, text] : rows) {
    SCOPED_TRACE(name);
    std::istringstream in(text);
    std::vector<std::uint32_t> values;
    // The texts are octal, so "141" is read as 97. Reading stops at the first thing that is no
    // octal number, which leaves too few values for the size check.
    for (std::uint32_t v; in >> std::oct >> v;) values.push_back(v);
    // Has to be fatal, since the loop below indexes values once for each unit.
    ASSERT_EQ(values.size(), kUnitCount);
    const int row = UnitIndex(name);
    for (std::size_t j = 0; j < kUnitCount; ++j)
      EXPECT_EQ(PairTable[row][j], values[j]) << "second unit " << kUnitNames[j];
  }
}

TEST(UnitDrawTableTest, AscendingWithTheGivenRepeats) {
  const std::map<std::string, int> repeats = {
      {"a", 10}, {"b", 8},  {"c", 12}, {"d", 12}, {"e", 12}, {"f", 8},  {"g", 8},
      {"h", 6},  {"i", 10}, {"j", 8},  {"k", 8},  {"l", 6},  {"m", 6},  {"n", 10},
      {"o", 10}, {"p", 6},  {"r", 10}, {"s", 8},  {"t", 10}, {"u", 6},  {"v", 8},
      {"w", 8},  {"x", 1},  {"y", 8},  {"z", 1},  {"ch", 1}, {"gh", 1}, {"ph", 1},
      {"rh", 1}, {"sh", 2}, {"th", 1}, {"wh", 1}, {"qu", 1}, {"ck", 1}};
  // The repeats in the map add up to 210, so a uniform position gives "e" in 12 of 210 draws and
  // "x" in one.
  ASSERT_EQ(UnitDrawTable.size(), 210u);
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < UnitDrawTable.size(); ++i) {
    ASSERT_LT(UnitDrawTable[i], kUnitCount);
    // Ascending order keeps the repeats of a unit together: "a" fills positions 0 to 9 and "b" 10
    // to 17. Counting alone would not notice a shuffled table.
    if (i > 0) {
      EXPECT_LE(UnitDrawTable[i - 1], UnitDrawTable[i]) << "at " << i;
    }
    ++seen[kUnitNames[UnitDrawTable[i]]];
  }
  EXPECT_EQ(seen, repeats);
}

TEST(SpokenNamesTest, FortyTwoNamesInSearchOrder) {
  // Runs parallel to names below: ten digits with 0 last, then 32 special symbols. A right pair in
  // the wrong place still fails.
  const std::string symbols = "1234567890!\"#$%&'()*+.-,/:;<=>?@[\\]^_`{|}~";
  // clang-format off
  const std::vector<std::string> names = {
      "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "ZERO",
      "EXCLAMATION_POINT", "QUOTATION_MARK", "CROSSHATCH", "DOLLAR_SIGN", "PERCENT_SIGN", "AMPERSAND",
      "APOSTROPHE", "LEFT_PARENTHESIS", "RIGHT_PARENTHESIS", "ASTERISK", "PLUS_SIGN", "PERIOD", "HYPHEN",
      "COMMA", "SLASH", "COLON", "SEMICOLON", "LESS_THAN", "EQUAL_SIGN", "GREATER_THAN", "QUESTION_MARK",
      "AT_SIGN", "LEFT_BRACKET", "BACKSLASH", "RIGHT_BRACKET", "CIRCUMFLEX", "UNDERSCORE", "GRAVE",
      "LEFT_BRACE", "VERTICAL_BAR", "RIGHT_BRACE", "TILDE"};
  // clang-format on
  ASSERT_EQ(symbols.size(), 42u);
  ASSERT_EQ(SpokenNames.size(), 42u);
  for (std::size_t i = 0; i < SpokenNames.size(); ++i) {
    EXPECT_EQ(SpokenNames[i].symbol, symbols[i]) << "entry " << i;
    EXPECT_EQ(SpokenNames[i].name, names[i]) << "entry " << i;
  }
}

}  // namespace
