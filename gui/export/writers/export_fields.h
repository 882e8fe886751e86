// The texts that both export formats take from a record and from the
// program: the status word, the figure columns, the version values, and
// printf-style filling of the string table's templates. The figures' own
// texts, which the results grid shows too, are in gui/rules/figure_texts.h;
// the writers take their words in the window's language (WindowFigureWords).
#pragma once

#include <string>
#include <vector>

#include "engine/password_record.h"
#include "gui/rules/figure_words.h"

// `format` filled printf-style, into a string of exactly the needed length.
// The templates are the format and the data only their arguments, so a
// percent sign in the data comes out unchanged.
std::string string_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "OK", "UNSAFE" or "BAD" from the string table; empty for a password that
// was not checked and for one whose check failed.
std::string StatusWord(PasswordStatus status);

// The quality cell of the exports: the bits beside the percent, as the
// window shows them, "64 bits 50.0%" ("64 Bit 50,0%" in German); empty
// without quality (Quality 0).
std::string QualityCellText(const PasswordRecord& record, const FigureWords& words);

// A column of the exports beyond status, password, hyphenated form and
// quality: its title and the text of a record's cell.
struct FigureColumn {
  int title;  // string table id
  std::string (*text)(const PasswordRecord& record, const FigureWords& words);
};

// The entropy, own odds and guesses columns that some of `records` fill, in
// that order; an export without such records keeps the four columns it always had.
std::vector<FigureColumn> FigureColumns(const std::vector<PasswordRecord>& records);

// A string value of the program's version values; empty when it is missing.
std::string VersionValue(const char* name);
