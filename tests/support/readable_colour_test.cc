#include "common/support/readable_colour.h"

#include <gtest/gtest.h>

namespace {

constexpr ColourRef kWhite = MakeColourRef(255, 255, 255);
constexpr ColourRef kBlack = MakeColourRef(0, 0, 0);
constexpr ColourRef kOlive = MakeColourRef(160, 160, 0);  // UNSAFE's stored default
constexpr ColourRef kDarkRed = MakeColourRef(160, 0, 0);  // BAD's
constexpr ColourRef kDarkBase = MakeColourRef(0x2A, 0x2A, 0x2A);

TEST(ReadableColour, ContrastMatchesKnownFigures) {
  EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kWhite, kWhite), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kOlive, kWhite), 2.8, 0.05);  // unreadable as it was
  EXPECT_NEAR(ContrastRatio(kDarkRed, kWhite), 8.0, 0.5);
}

// Every status colour, on a light and on a dark background, reaches 4.5:1;
// one that already does stays as it is, and a mended one keeps its hue.
TEST(ReadableColour, StatusColoursReachTheContrastOnLightAndDark) {
  struct Case {
    ColourRef colour, background;
    bool kept;
  };
  const Case kCases[] = {
      {kOlive, kWhite, false},      {kDarkRed, kWhite, true},
      {kBlack, kWhite, true},       {kOlive, kDarkBase, true},
      {kDarkRed, kDarkBase, false}, {kBlack, kDarkBase, false},
      {kWhite, kWhite, false},      {kOlive, MakeColourRef(128, 128, 128), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.colour << " on " << c.background);
    const ColourRef readable = ReadableOn(c.colour, c.background);
    EXPECT_GE(ContrastRatio(readable, c.background), kReadableContrast);
    EXPECT_EQ(readable == c.colour, c.kept);
  }
  // Olive darkened on white is still olive: red and green alike, no blue.
  const ColourRef darker = ReadableOn(kOlive, kWhite);
  EXPECT_EQ(darker & 0xFF, (darker >> 8) & 0xFF);
  EXPECT_EQ(darker >> 16, 0u);
}

}  // namespace
