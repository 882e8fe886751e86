#include "engine/guess_estimate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The library reads NUL-terminated text: a NUL must not hide the rest.
TEST(GuessEstimate, CountsWhatFollowsANulByte) {
  const std::string head("ab\0", 3);
  const double head_alone = EstimatedGuessesLog2("ab");
  EXPECT_GT(EstimatedGuessesLog2(head + "Xq9#mZ2$vL7!"), head_alone + 30);
  EXPECT_GT(EstimatedGuessesLog2(head), head_alone);
}

}  // namespace
