// The texts that both export formats take from a record and from the
// program: the status word, the quality, the version values, and printf-style
// filling of the string table's templates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/password_record.h"

// `format` filled printf-style, into a string of exactly the needed length.
// The templates are the format and the data only their arguments, so a
// percent sign in the data comes out unchanged.
std::string string_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "OK", "UNSAFE" or "BAD" from the string table; empty for a password that
// was not checked and for one whose check failed.
std::string StatusWord(PasswordStatus status);

// The quality as "12.5%" with one decimal; empty for 0, which means that no
// quality was computed. The decimal point is always a point, whatever the
// user's locale.
std::string QualityText(double quality);

// A generator's entropy as "52.3 bits", one decimal; a lower bound as
// ">= 10.9 bits", rounded down so that it still is one. The window passes
// the unit in its own language; the export files keep " bits".
std::string EntropyText(const EntropyFigure& entropy, std::string_view unit = " bits");

// The guesses of a typed password, from log2 of their number, as "2^33.2".
std::string GuessesText(double guesses_log2);

// A generated password's own odds, from its own bits, as "1 in 2^44.3";
// the window passes `prefix` in its own language.
std::string OwnOddsText(double own_bits, std::string_view prefix = "1 in ");

// A column of the exports beyond status, password, hyphenated form and
// quality: its title and the text of a record's cell.
struct FigureColumn {
  int title;  // string table id
  std::string (*text)(const PasswordRecord& record);
};

// The entropy, own odds and guesses columns that some of `records` fill, in
// that order; an export without such records keeps the four columns it always had.
std::vector<FigureColumn> FigureColumns(const std::vector<PasswordRecord>& records);

// A string value of the program's version values; empty when it is missing.
std::string VersionValue(const char* name);
