#include "common/platform/writer_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "tests/helpers/files.h"

namespace {

using namespace std::chrono_literals;

// Locks taken through separate opens exclude each other within one process
// as between processes, so one process can play both writers.
TEST(WriterLock, ASecondWriterIsRefusedOrWaitsAndIsToldOfTheWait) {
  const TempDir dir;
  const std::string path = WriteText(dir, "f.bf", "old");
  std::optional<WriterLock> first = WriterLock::TryLock(path);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(WriterLock::TryLock(path).has_value());

  std::atomic<bool> told = false, locked = false;
  std::thread second([&] {
    const WriterLock lock = WriterLock::Lock(
        path, [&] { told = true; }, 0ms);
    locked = true;
  });
  while (!told) std::this_thread::sleep_for(1ms);
  EXPECT_FALSE(locked);
  first.reset();
  second.join();
  EXPECT_TRUE(locked);
  EXPECT_TRUE(WriterLock::TryLock(path).has_value());
}

// A writer that waited on the file which a rename has since replaced takes
// the lock on the new file, where the next writer then has to wait for it.
TEST(WriterLock, AfterARenameTheLockFollowsTheName) {
  const TempDir dir;
  const std::string path = WriteText(dir, "f.bf", "old");
  std::optional<WriterLock> first = WriterLock::TryLock(path);
  std::optional<WriterLock> waited;
  std::atomic<bool> told = false;
  std::thread second([&] {
    waited = WriterLock::Lock(
        path, [&] { told = true; }, 0ms);
  });
  while (!told) std::this_thread::sleep_for(1ms);
  WriteText(dir, "new.bf", "new");
  ASSERT_EQ(std::rename(dir.File("new.bf").c_str(), path.c_str()), 0);
  first.reset();
  second.join();
  EXPECT_FALSE(WriterLock::TryLock(path).has_value());
  waited.reset();
  EXPECT_TRUE(WriterLock::TryLock(path).has_value());
}

// While no file is there, writers that would make it exclude each other
// through its folder, until one of them has made it.
TEST(WriterLock, WithoutAFileTheFolderIsLocked) {
  const TempDir dir;
  const std::string path = dir.File("new.bf");
  std::optional<WriterLock> maker = WriterLock::TryLock(path);
  ASSERT_TRUE(maker.has_value());
  EXPECT_FALSE(WriterLock::TryLock(path).has_value());
  WriteText(dir, "new.bf", "made");
  EXPECT_TRUE(WriterLock::TryLock(path).has_value());
  maker.reset();
  EXPECT_TRUE(WriterLock::TryLock(path).has_value());
}

}  // namespace
