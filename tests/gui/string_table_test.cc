/*
 * Checks that load_string returns the exact text for a known number and throws SystemError for a
 * number without one.
 */
#include "gui/rules/string_table.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/platform/system_error.h"

namespace {

TEST(StringTable, LoadsTheNumberedTexts) {
  EXPECT_EQ(load_string(STR_QUALITY), "Quality");
  EXPECT_EQ(load_string(STR_STATUS_UNSAFE), "UNSAFE");
  // Format placeholders come back unfilled.
  EXPECT_EQ(load_string(STR_AMOUNT_OF_PASSWORDS), "Amount of passwords: %lu");
  EXPECT_EQ(load_string(STR_HTML_HEADER_CELL),
            "  <th align=\"center\" bgcolor=\"#C0C0C0\">%s</th>\n");
  EXPECT_EQ(load_string(STR_HTML_SPACE), "&nbsp;");
}

TEST(StringTable, AMissingTextFailsLikeTheSystemCall) {
  for (const int id : {0, 111, 150}) {
    try {
      load_string(id);
      // Without this, a load that returns normally would pass unnoticed; being non-fatal, it lets
      // the remaining ids run.
      ADD_FAILURE() << "id " << id << " loaded";
    } catch (const SystemError& error) {
      EXPECT_EQ(error.error_code(), ENOMSG);
    }
  }
}

}  // namespace
