#include "common/filter/bloom_sizing.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

TEST(BloomSizing, WorkedExamples) {
  const struct {
    std::uint64_t n;
    std::uint32_t own, compatible;
  } cases[] = {
      {0, 0, 0},
      {1, 9, 31},
      {100, 959, 2900},
      {1000, 9592, 28978},
      {1'000'000, 9'592'954, 28'976'006},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BitsForElements(c.n), c.own) << "n = " << c.n;
    EXPECT_EQ(CompatibleBitsForElements(c.n), c.compatible) << "n = " << c.n;
  }
}

// The largest counts still give a bit count below 2^32; one more would wrap
// the 32-bit field and is refused instead, by the sizing rule and by the
// check a caller makes before touching a file.
TEST(BloomSizing, RefusesCountsWhoseBitCountOverflows) {
  EXPECT_GT(BitsForElements(MAX_BLOOM_ELEMENTS), 4'294'967'280u);
  EXPECT_GT(CompatibleBitsForElements(MAX_COMPATIBLE_ELEMENTS), 4'294'966'000u);
  EXPECT_NO_THROW(CheckElementCount(MAX_BLOOM_ELEMENTS, false));
  EXPECT_NO_THROW(CheckElementCount(MAX_COMPATIBLE_ELEMENTS, true));

  const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
  for (std::uint64_t n : {MAX_BLOOM_ELEMENTS + 1, std::uint64_t{1} << 32, huge}) {
    EXPECT_THROW(BitsForElements(n), std::invalid_argument) << n;
    EXPECT_THROW(CheckElementCount(n, false), std::invalid_argument) << n;
  }
  for (std::uint64_t n : {MAX_COMPATIBLE_ELEMENTS + 1, MAX_BLOOM_ELEMENTS, huge}) {
    EXPECT_THROW(CompatibleBitsForElements(n), std::invalid_argument) << n;
    EXPECT_THROW(CheckElementCount(n, true), std::invalid_argument) << n;
  }
  try {
    CheckElementCount(MAX_BLOOM_ELEMENTS + 1, false);
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(),
                 "Too many elements for the own filter format: 447721002 (at most 447721001)");
  }
}

}  // namespace
