/*
 * Checks the helpers for temporary data: files without a name, the folder part of a path, the free
 * bytes of a folder and the choice of the temporary folder. The last test changes TMPDIR for the
 * whole process and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/platform/file_descriptor.h"
#include "common/platform/free_space.h"
#include "common/platform/path_parts.h"
#include "common/platform/system_error.h"
#include "tests/helpers/files.h"

namespace {

// An unnamed file holds what is written to it and leaves no name behind,
// before or after it is closed; a folder that is missing is a system error.
TEST(ScratchSpace, UnnamedFilesLeaveNoName) {
  TempDir dir;
  {
    const FileDescriptor file = FileDescriptor::CreateUnnamed(dir.Path());
    // The write starts past the end of the empty file, so the length becomes 100 + 7 = 107, not 7.
    file.WriteAt("digests", 7, 100);
    char back[7] = {};
    EXPECT_EQ(file.ReadAt(back, sizeof back, 100), 7u);
    EXPECT_EQ(std::string(back, 7), "digests");
    EXPECT_EQ(file.Length(), 107u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  try {
    FileDescriptor::CreateUnnamed(dir.File("missing"));
    ADD_FAILURE() << "a missing folder took a file";
  } catch (const SystemError& error) {
    EXPECT_EQ(error.error_code(), ENOENT);
  }
}

TEST(ScratchSpace, FolderOfAPath) {
  // A bare name lies in the current folder, and a file directly under the root has "/" as its
  // folder, not an empty string.
  const std::pair<const char*, const char*> kCases[] = {
      {"filter.blf", "."}, {"/filter.blf", "/"}, {"a/b/filter.blf", "a/b"}, {"/a/f", "/a"}};
  for (const auto& [path, folder] : kCases) EXPECT_EQ(FolderOf(path), folder) << path;
}

TEST(ScratchSpace, FreeBytesAndTheTemporaryFolder) {
  TempDir dir;
  const auto free = FreeBytesIn(dir.Path());
  ASSERT_TRUE(free.has_value());
  EXPECT_GT(*free, 0u);
  EXPECT_FALSE(FreeBytesIn(dir.File("missing")).has_value());

  const char* const saved = std::getenv("TMPDIR");
  // A copy is needed because setenv may invalidate the pointer that getenv returned.
  const std::string kept = saved ? saved : "";
  setenv("TMPDIR", dir.Path().c_str(), 1);
  EXPECT_EQ(TemporaryFolder(), dir.Path());
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(TemporaryFolder(), "/tmp");
  if (saved)
    setenv("TMPDIR", kept.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
