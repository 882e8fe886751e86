#include "common/platform/system_error.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(SystemError, CarriesCodeAndSystemText) {
  const SystemError error(ENOENT);
  EXPECT_EQ(error.error_code(), ENOENT);
  EXPECT_STREQ(error.message(), std::strerror(ENOENT));
}

TEST(SystemError, DefaultTakesTheLastError) {
  ASSERT_EQ(::open("/nonexistent/tarvok/file", O_RDONLY), -1);
  const SystemError error;
  EXPECT_EQ(error.error_code(), ENOENT);
  EXPECT_STREQ(error.message(), std::strerror(ENOENT));
}

TEST(SystemError, CopiesShareOneBlockThatOutlivesTheOriginal) {
  auto* original = new SystemError(EACCES);
  const SystemError copy = *original;
  SystemError assigned(EIO);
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
TEST(SystemError, CopiesAcrossThreads) {
  const SystemError shared(EPERM);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        SystemError copy = shared;
        ASSERT_EQ(copy.error_code(), EPERM);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_STREQ(shared.message(), std::strerror(EPERM));
}

TEST(SystemError, UnknownCodeKeepsItsCode) {
  const SystemError error(987654);
  EXPECT_EQ(error.error_code(), 987654);
  ASSERT_NE(error.message(), nullptr);
}

}  // namespace
