// The words and the decimal point around a record's figures in the window's
// language, alike in the results grid, the exports and the printouts:
// "52.3 bits", "1 in 2^44.3", "2^33.2 weak" in English, "52,3 Bit",
// "1 zu 2^44,3", "2^33,2 schwach" in German.
#pragma once

#include <cstddef>
#include <string>

struct FigureWords {
  std::string unit = " bits";  // after a number of bits
  std::string decimal_point = ".";
  std::string odds_prefix = "1 in ";  // before a password's own odds
  std::string weak = " weak";         // after the guesses of a weak password
};

// The most bytes of a unit beside ten digits in the grid's quality text.
inline constexpr std::size_t kMaxQualityUnit = 5;

// The words as the translator set last gives them (translated_text.h); a
// word whose translation does not fit the grid's short texts stays English.
FigureWords WindowFigureWords();
