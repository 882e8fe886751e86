#include "engine/quality.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct QualityCase {
  std::string text;
  std::uint32_t bits;
};

TEST(Quality, BitsFromTheClassesThatOccur) {
  std::string all_classes = {'\x01', 'A', 'a', '0', ' ', ':', '\x7F'};
  all_classes += std::string(128 - all_classes.size(), 'x');
  const QualityCase cases[] = {
      {"", 0},
      {"abc", 15},          // 3 x log2(26) = 14.1
      {"12345678", 27},     // 8 x log2(10) = 26.6
      {" a", 11},           // space class: A = 42, 2 x 5.39
      {"ab\xE9", 20},       // a byte above 0x7F adds the control class: A = 86
      {"a\x7F", 15},        // the delete byte adds 112: A = 138
      {all_classes, 1032},  // A = 267, 128 characters
  };
  for (const auto& c : cases) EXPECT_EQ(PasswordQualityBits(c.text), c.bits) << c.text;
}

TEST(Quality, PercentClampsAt128Bits) {
  EXPECT_DOUBLE_EQ(QualityPercent(0), 0.0);
  EXPECT_DOUBLE_EQ(QualityPercent(15), 11.71875);
  EXPECT_DOUBLE_EQ(QualityPercent(128), 100.0);
  EXPECT_DOUBLE_EQ(QualityPercent(1032), 100.0);
}

TEST(Quality, ColourRunsFromDarkRedToGreen) {
  EXPECT_EQ(QualityColour(0.0), 170u);                    // red 170, green 0
  EXPECT_EQ(QualityColour(11.71875), 150u + 256u * 20u);  // y = 12
  EXPECT_EQ(QualityColour(50.0), 85u + 256u * 85u);       // olive
  EXPECT_EQ(QualityColour(100.0), 256u * 170u);           // green
}

}  // namespace
