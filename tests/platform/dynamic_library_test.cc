#include "common/platform/dynamic_library.h"

#include <dlfcn.h>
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

// Whether the library is in the process (dlopen with RTLD_NOLOAD loads nothing).
bool InProcess(const char* name) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

TEST(DynamicLibrary, AKeptLibraryStaysInTheProcessAfterItsHandleGoes) {
  // A small library of libpam's package that these tests do not link.
  constexpr const char* kName = "libpam_misc.so.0";
  ASSERT_FALSE(InProcess(kName));
  { ASSERT_TRUE(DynamicLibrary(kName).IsLoaded()); }
  EXPECT_FALSE(InProcess(kName));
  { ASSERT_TRUE(DynamicLibrary(kName, DynamicLibrary::Unloading::Never).IsLoaded()); }
  EXPECT_TRUE(InProcess(kName));
}

}  // namespace
