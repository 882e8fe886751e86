#include "engine/text_symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextSymbols, WholeCharactersAndStrayBytes) {
  struct Case {
    std::string text;
    std::vector<std::string> symbols;
  };
  // clang-format off
  const Case cases[] = {
      {"", {}},
      {"ab", {"a", "b"}},
      {"\xC3\xA9" "a", {"\xC3\xA9", "a"}},                         // two-byte character
      {"\xE2\x82\xAC\xF0\x9F\x94\x91", {"\xE2\x82\xAC", "\xF0\x9F\x94\x91"}},  // three and four bytes
      {"\xC3" "a", {"\xC3", "a"}},                                 // lead byte without continuation
      {"\xE2\x82", {"\xE2", "\x82"}},                              // cut-off sequence
      {"\x80\xBF", {"\x80", "\xBF"}},                              // stray continuation bytes
      {"\xC0\x80", {"\xC0", "\x80"}},                              // overlong form
      {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},                  // surrogate
      {"\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},      // above U+10FFFF
      {"\xFF\xFE", {"\xFF", "\xFE"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(SplitSymbols(c.text), c.symbols) << c.text;
    EXPECT_EQ(CountSymbols(c.text), c.symbols.size()) << c.text;
  }
}

}  // namespace
