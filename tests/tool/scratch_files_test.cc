#include "tool/scratch_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/platform/win32_error.h"
#include "tests/helpers/files.h"

namespace {

// A folder where no file can be made passes the choice on to the next one,
// which then takes every later file as well.
TEST(ScratchFiles, TheFirstFolderThatTakesAFileIsKept) {
  TempDir dir;
  ScratchFiles scratch({dir.File("missing"), dir.Path()});
  const FileDescriptor first = scratch.Create(1000);
  first.WriteAt("x", 1, 0);
  std::filesystem::create_directory(dir.File("missing"));
  const FileDescriptor second = scratch.Create(1000);
  second.WriteAt("yz", 2, 0);
  EXPECT_EQ(first.Length(), 1u);
  EXPECT_EQ(second.Length(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("missing")));
}

// A room no disk has is a clear error naming the folders, before any file is
// made; a folder that cannot take files at all gives its system error.
TEST(ScratchFiles, LackingSpaceOrAccessIsAnError) {
  TempDir dir;
  const std::uint64_t kTooMuch = std::uint64_t{1} << 62;
  ScratchFiles lacking({dir.Path(), dir.Path() + "/."});
  try {
    lacking.Create(kTooMuch);
    ADD_FAILURE() << "a scratch file was made without the room for it";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Not enough free disk space for temporary files: about " +
                                             std::to_string(kTooMuch / 1'000'000 + 1) +
                                             " MB needed in " + dir.Path() + " or " + dir.Path() +
                                             "/.");
  }
  ScratchFiles missing({dir.File("missing")});
  try {
    missing.Create(1);
    ADD_FAILURE() << "a missing folder took a scratch file";
  } catch (const CWin32Error& error) {
    EXPECT_EQ(error.error_code(), ENOENT);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(ScratchFiles, FolderOfAFilterPath) {
  const std::pair<const char*, const char*> kCases[] = {
      {"filter.blf", "."}, {"/filter.blf", "/"}, {"a/b/filter.blf", "a/b"}, {"/a/f", "/a"}};
  for (const auto& [path, folder] : kCases) EXPECT_EQ(folder_of(path), folder) << path;
}

}  // namespace
