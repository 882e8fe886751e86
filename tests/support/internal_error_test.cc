/*
 * Checks the text of the exception that raise_internal_error throws, turning each throw into a
 * string to compare and a plain return into a test failure.
 */
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "common/support/internal_error.h"

namespace {

std::string text_of(const char* file, int line) {
  try {
    raise_internal_error(file, line);
  } catch (const std::exception& e) {
    return e.what();
  }
  ADD_FAILURE() << "raise_internal_error returned";
  return {};
}

TEST(InternalError, NamesFileAndLineAndCutsLongTexts) {
  const std::string long_name(2000, 'f');
  // The prefix takes 26 characters, so 997 of the 2000 letters remain and the "(7)" is cut off
  // too.
  const std::string long_text = ("Internal program error at " + long_name).substr(0, 1023);
  const struct {
    const char* file;
    int line;
    std::string text;
  } cases[] = {
      {"export.cc", 42, "Internal program error at export.cc(42)"},
      {"print.cc", -1, "Internal program error at print.cc(-1)"},
      {"", 0, "Internal program error at (0)"},
      {long_name.c_str(), 7, long_text},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.file, c.line), c.text) << c.line;
}

}  // namespace
