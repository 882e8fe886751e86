// The texts of a record's figures, shown alike in the results grid and in
// the export files: quality, entropy, own odds and guesses, with the words
// and the decimal point of the window's language (FigureWords; English by
// default).
#pragma once

#include <string>

#include "engine/password_record.h"
#include "gui/rules/figure_words.h"

// The quality as "12.5%" with one decimal; empty for 0, which means that no
// quality was computed.
std::string QualityText(double quality, const FigureWords& words = {});

// A generator's entropy as "52.3 bits", one decimal; a lower bound as
// ">= 10.9 bits", rounded down so that it still is one.
std::string EntropyText(const EntropyFigure& entropy, const FigureWords& words = {});

// The guesses of a typed password, from log2 of their number, as "2^43.2";
// a weak one (IsWeakGuess) with the weak word after it, "2^33.2 weak".
std::string GuessesText(double guesses_log2, const FigureWords& words = {});

// A generated password's own odds, from its own bits, as "1 in 2^44.3".
std::string OwnOddsText(double own_bits, const FigureWords& words = {});
