#include "engine/symbol_lists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/generation_settings.h"
#include "tests/engine/prepared_lists.h"

namespace {

constexpr SymbolSetMask kAllRequired =
    kCapitalRequired | kSmallRequired | kNumeralRequired | kSpecialRequired;
const std::string kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kSmalls = "abcdefghijklmnopqrstuvwxyz";
const std::string kNumerals = "0123456789";

TEST(SymbolLists, FourSetsInTheirOrder) {
  SymbolSetMask mask = kAllRequired;
  const SymbolLists lists = PreparedLists(mask);
  EXPECT_EQ(mask, kAllRequired);
  EXPECT_EQ(lists.capital, kCapitals);
  EXPECT_EQ(lists.small, kSmalls);
  EXPECT_EQ(lists.numeral, kNumerals);
  EXPECT_EQ(lists.special, "!\"#$%&'()*+.-,/:;<=>?@[\\]^_`{|}~");  // . - , in that order
  const std::string all = lists.capital + lists.small + lists.numeral + lists.special;
  EXPECT_EQ(all.size(), 94u);
  EXPECT_EQ(std::set<char>(all.begin(), all.end()).size(), 94u);
}

TEST(SymbolLists, ExclusionOnlyTouchesSetsInUse) {
  struct Case {
    SymbolSetMask mask;
    std::string exclude;
    SymbolSetMask reduced_mask;
    std::string exclude_list;  // the excluded symbols that belong to a set in use
    std::string capital, small, numeral;
  };
  const Case cases[] = {
      // 0, O, 1, l all gone with every set in use.
      {kAllRequired, "0O1l", kAllRequired, "0O1l", "ABCDEFGHIJKLMNPQRSTUVWXYZ",
       "abcdefghijkmnopqrstuvwxyz", "23456789"},
      // Small letters off: their l is ignored.
      {kCapitalRequired | kNumeralRequired, "0O1l", kCapitalRequired | kNumeralRequired, "0O1",
       "ABCDEFGHIJKLMNPQRSTUVWXYZ", "", "23456789"},
      // Spaces, repeats, bytes above 0x7F and a UTF-8 character change nothing more.
      {kSmallRequired, "a a\xC3\xA9\xFF", kSmallRequired, "aa", "", "bcdefghijklmnopqrstuvwxyz",
       ""},
      // Every numeral excluded from an allowed set: the numeral set drops out.
      {kSmallRequired | kNumeralAllowed, "9876543210", kSmallRequired, "9876543210", "", kSmalls,
       ""},
  };
  for (const Case& c : cases) {
    SymbolSetMask mask = c.mask;
    const SymbolLists lists = PreparedLists(mask, c.exclude);
    EXPECT_EQ(mask, c.reduced_mask) << c.exclude;
    EXPECT_EQ(lists.exclude, c.exclude_list) << c.exclude;
    EXPECT_EQ(lists.capital, c.capital) << c.exclude;
    EXPECT_EQ(lists.small, c.small) << c.exclude;
    EXPECT_EQ(lists.numeral, c.numeral) << c.exclude;
  }
}

TEST(SymbolLists, IncludeKeptAsTypedOneEntryPerCharacter) {
  // Not filtered by the exclude text or the sets in use; repeats kept.
  SymbolSetMask mask = kSmallRequired;
  const SymbolLists lists = PreparedLists(mask, "a", "aa\xE2\x82\xAC \xFF");
  const std::vector<std::string> expected = {"a", "a", "\xE2\x82\xAC", " ", "\xFF"};
  EXPECT_EQ(lists.include, expected);
  EXPECT_EQ(lists.small.find('a'), std::string::npos);
}

TEST(SymbolLists, NoSetLeftOrARequiredSetEmptiedFailsAndKeepsTheLists) {
  SymbolSetMask previous_mask = kAllRequired;
  SymbolLists lists = PreparedLists(previous_mask, "", "x");
  const SymbolLists before = lists;

  GenerationSettings settings;
  settings.Exclude = kNumerals;
  SymbolSetMask only_numerals = kNumeralAllowed;
  EXPECT_EQ(PrepareSymbolLists(settings, only_numerals, lists), ListsOutcome::NoSetLeft);
  SymbolSetMask nothing = 0;
  EXPECT_EQ(PrepareSymbolLists(settings, nothing, lists), ListsOutcome::NoSetLeft);
  // A required set emptied is named even though other sets are left.
  SymbolSetMask numerals_required = kSmallRequired | kNumeralRequired;
  EXPECT_EQ(PrepareSymbolLists(settings, numerals_required, lists), ListsOutcome::NumeralExcluded);
  EXPECT_EQ(numerals_required, kSmallRequired | kNumeralRequired);
  EXPECT_EQ(lists.small, before.small);
  EXPECT_EQ(lists.include, before.include);
}

}  // namespace
