/*
 * Checks that error codes map to fixed texts and that bloom_exception carries both code and text.
 * The exception hands out the same pointer that bloom_error_text returns, so copying it leaves the
 * text shared.
 */
#include "common/filter/bloom_error.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The last four rows lie outside the named codes: negative, extreme and unassigned numbers must
// all reach the fallback text instead of indexing past a table.
TEST(BloomError, TextOfEveryCode) {
  const struct {
    std::int32_t code;
    const char* text;
  } cases[] = {
      {BLOOM_NO_ERROR, "No error"},
      {BLOOM_NOT_OPENED, "Filter not opened"},
      {BLOOM_NOT_LOADED, "Filter not loaded into memory"},
      {BLOOM_ALREADY_OPENED, "Filter already opened"},
      {BLOOM_ALREADY_LOADED, "Filter already loaded into memory"},
      {BLOOM_UNKNOWN_FORMAT, "Unknown filter format"},
      {BLOOM_UNSUPPORTED_VERSION, "Unsupported version"},
      {BLOOM_ILLEGAL_OPERATION, "Illegal operation"},
      {BLOOM_CORRUPTED, "Bloom filter corrupted"},
      {BLOOM_COMPATIBLE_DIGESTSIZE, "Internal error: Insufficient COMPATIBLE_DIGESTSIZE"},
      {BLOOM_HASH_DIGESTSIZE, "Internal error: Insufficient HASH_DIGESTSIZE"},
      {11, "Unknown error"},
      {-1, "Unknown error"},
      {INT_MIN, "Unknown error"},
      {INT_MAX, "Unknown error"},
  };
  for (const auto& c : cases) EXPECT_STREQ(bloom_error_text(c.code), c.text) << "code " << c.code;
}

TEST(BloomError, ExceptionCarriesStaticTextAndSurvivesCopy) {
  const bloom_exception original(BLOOM_CORRUPTED);
  EXPECT_STREQ(original.what(), "Bloom filter corrupted");
  // EXPECT_EQ on two char pointers compares addresses, where EXPECT_STREQ above compares
  // characters.
  EXPECT_EQ(original.what(), bloom_error_text(BLOOM_CORRUPTED));  // shared, not a copy

  const bloom_exception copy = original;
  EXPECT_EQ(copy.what(), original.what());
  EXPECT_EQ(copy.code(), BLOOM_CORRUPTED);

  try {
    // A code without a text of its own is accepted by the constructor, and what() still returns a
    // usable string.
    throw bloom_exception(42);
  } catch (const std::exception& caught) {
    EXPECT_STREQ(caught.what(), "Unknown error");
  }
}

}  // namespace
