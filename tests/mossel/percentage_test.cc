#include "mossel/percentage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Against the plain rule: compute done * 100 / total at every step and
// report it when it is greater than the last one reported. Steps beyond the
// total (a file that grew while read) stay at 100.
TEST(Percentage, GrowsExactlyWhenThePlainRuleWould) {
  for (const std::uint64_t total : {1, 2, 3, 7, 99, 100, 101, 1000, 12345}) {
    Percentage percentage(total);
    int last = -1;
    for (std::uint64_t done = 1; done <= total + 5; ++done) {
      const int plain = static_cast<int>(std::min<std::uint64_t>(done * 100 / total, 100));
      const bool grew = plain > last;
      ASSERT_EQ(percentage.Grew(done), grew) << total << " " << done;
      if (grew) {
        EXPECT_EQ(percentage.value(), plain);
        last = plain;
      }
    }
    EXPECT_EQ(last, 100);
  }
}

TEST(Percentage, EmptyTotalIsCompleteAtOnce) {
  Percentage percentage(0);
  EXPECT_TRUE(percentage.Grew(7));
  EXPECT_EQ(percentage.value(), 100);
  EXPECT_FALSE(percentage.Grew(8));
}

}  // namespace
