/*
 * Loads the C library and a library that doesn't exist, and checks that an unknown symbol and a
 * failed load both give a null symbol.
 */
#include "common/platform/dynamic_library.h"

#include <gtest/gtest.h>

namespace {

TEST(DynamicLibrary, FindsExportedSymbolsOnlyInALoadedLibrary) {
  const DynamicLibrary libc("libc.so.6");
  ASSERT_TRUE(libc.IsLoaded());
  EXPECT_NE(libc.Symbol("strlen"), nullptr);
  EXPECT_EQ(libc.Symbol("no_such_symbol_in_libc"), nullptr);

  const DynamicLibrary missing("libmissing-library.so.0");
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_EQ(missing.Symbol("strlen"), nullptr);
}

}  // namespace
