// The names under which numerals and special symbols are written in the
// hyphenated form of a pronounceable password, in their search order.
#pragma once

#include <array>
#include <string_view>

// Pairs a symbol with its spoken name; the table below covers the ten numerals and the 32 special
// symbols, while letters and the space have no entry, so a search for one of them finds nothing.
struct SpokenName {
  char symbol;
  std::string_view name;
};

// The size is written by hand: an extra entry fails to compile, while a missing one leaves a last
// entry with symbol '\0' and an empty name.
inline constexpr std::array<SpokenName, 42> SpokenNames = {{
    {'1', "ONE"},
    {'2', "TWO"},
    {'3', "THREE"},
    {'4', "FOUR"},
    {'5', "FIVE"},
    {'6', "SIX"},
    {'7', "SEVEN"},
    {'8', "EIGHT"},
    {'9', "NINE"},
    {'0', "ZERO"},
    {'!', "EXCLAMATION_POINT"},
    {'"', "QUOTATION_MARK"},
    {'#', "CROSSHATCH"},
    {'$', "DOLLAR_SIGN"},
    {'%', "PERCENT_SIGN"},
    {'&', "AMPERSAND"},
    {'\'', "APOSTROPHE"},
    {'(', "LEFT_PARENTHESIS"},
    {')', "RIGHT_PARENTHESIS"},
    {'*', "ASTERISK"},
    {'+', "PLUS_SIGN"},
    {'.', "PERIOD"},
    {'-', "HYPHEN"},
    {',', "COMMA"},
    {'/', "SLASH"},
    {':', "COLON"},
    {';', "SEMICOLON"},
    {'<', "LESS_THAN"},
    {'=', "EQUAL_SIGN"},
    {'>', "GREATER_THAN"},
    {'?', "QUESTION_MARK"},
    {'@', "AT_SIGN"},
    {'[', "LEFT_BRACKET"},
    {'\\', "BACKSLASH"},
    {']', "RIGHT_BRACKET"},
    {'^', "CIRCUMFLEX"},
    {'_', "UNDERSCORE"},
    {'`', "GRAVE"},
    {'{', "LEFT_BRACE"},
    {'|', "VERTICAL_BAR"},
    {'}', "RIGHT_BRACE"},
    {'~', "TILDE"},
}};
