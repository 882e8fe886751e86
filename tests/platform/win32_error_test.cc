#include "common/platform/win32_error.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(Win32Error, CarriesCodeAndSystemText) {
  const CWin32Error error(ENOENT);
  EXPECT_EQ(error.error_code(), ENOENT);
  EXPECT_STREQ(error.message(), std::strerror(ENOENT));
}

TEST(Win32Error, DefaultTakesTheLastError) {
  ASSERT_EQ(::open("/nonexistent/tarvok/file", O_RDONLY), -1);
  const CWin32Error error;
  EXPECT_EQ(error.error_code(), ENOENT);
  EXPECT_STREQ(error.message(), std::strerror(ENOENT));
}

TEST(Win32Error, CopiesShareOneBlockThatOutlivesTheOriginal) {
  auto* original = new CWin32Error(EACCES);
  const CWin32Error copy = *original;
  CWin32Error assigned(EIO);
  assigned = copy;
  EXPECT_EQ(copy.message(), original->message());  // the same text, not a copy of it
  delete original;
  EXPECT_EQ(copy.error_code(), EACCES);
  EXPECT_STREQ(copy.message(), std::strerror(EACCES));
  EXPECT_EQ(assigned.message(), copy.message());
  assigned = assigned;  // self-assignment keeps the block alive
  EXPECT_STREQ(assigned.message(), std::strerror(EACCES));
}

// Copies made and dropped on several threads free the block exactly once
// (the sanitizer build reports a double free or a leak otherwise).
TEST(Win32Error, CopiesAcrossThreads) {
  const CWin32Error shared(EPERM);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        CWin32Error copy = shared;
        ASSERT_EQ(copy.error_code(), EPERM);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_STREQ(shared.message(), std::strerror(EPERM));
}

TEST(Win32Error, UnknownCodeKeepsItsCode) {
  const CWin32Error error(987654);
  EXPECT_EQ(error.error_code(), 987654);
  ASSERT_NE(error.message(), nullptr);
}

}  // namespace
