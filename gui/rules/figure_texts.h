// The texts of a record's figures, shown alike in the results grid and in
// the export files: quality, entropy, own odds and guesses.
#pragma once

#include <string>
#include <string_view>

#include "engine/password_record.h"

// The quality as "12.5%" with one decimal; empty for 0, which means that no
// quality was computed. The decimal point is always a point, whatever the
// user's locale.
std::string QualityText(double quality);

// A generator's entropy as "52.3 bits", one decimal; a lower bound as
// ">= 10.9 bits", rounded down so that it still is one. The window passes
// the unit and the decimal point of its own language.
std::string EntropyText(const EntropyFigure& entropy, std::string_view unit = " bits",
                        std::string_view decimal_point = ".");

// The guesses of a typed password, from log2 of their number, as "2^43.2";
// a weak one (IsWeakGuess) with `weak` after it, "2^33.2 weak". The window
// passes the word and the decimal point of its own language; the export
// files keep " weak".
std::string GuessesText(double guesses_log2, std::string_view weak = " weak",
                        std::string_view decimal_point = ".");

// A generated password's own odds, from its own bits, as "1 in 2^44.3";
// the window passes `prefix` and the decimal point in its own language.
std::string OwnOddsText(double own_bits, std::string_view prefix = "1 in ",
                        std::string_view decimal_point = ".");
