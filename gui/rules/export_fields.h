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

// The quality cell of the exports: the bits beside the percent, as the
// window shows them, "64 bits 50.0%"; empty without quality (Quality 0).
std::string QualityCellText(const PasswordRecord& record);

// A generator's entropy as "52.3 bits", one decimal; a lower bound as
// ">= 10.9 bits", rounded down so that it still is one. The window passes
// the unit in its own language; the export files keep " bits".
std::string EntropyText(const EntropyFigure& entropy, std::string_view unit = " bits");

// The guesses of a typed password, from log2 of their number, as "2^43.2";
// a weak one (IsWeakGuess) with `weak` after it, "2^33.2 weak". The window
// passes the word in its own language; the export files keep " weak".
std::string GuessesText(double guesses_log2, std::string_view weak = " weak");

// A column of the exports beyond status, password, hyphenated form and
// quality: its title and the text of a record's cell.
struct FigureColumn {
  int title;  // string table id
  std::string (*text)(const PasswordRecord& record);
};

// The entropy and guesses columns that some of `records` fill, in that
// order; an export without such records keeps the four columns it always had.
std::vector<FigureColumn> FigureColumns(const std::vector<PasswordRecord>& records);

// A string value of the program's version values; empty when it is missing.
std::string VersionValue(const char* name);
