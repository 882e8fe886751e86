/*
 * Checks that a replacement swaps the whole contents of a file and makes missing folders on the
 * way, and that a failed one changes nothing. Both tests end by counting the entries of the
 * target's folder, where a leftover temporary file would show up as a second entry.
 */
#include "common/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/platform/system_error.h"
#include "tests/helpers/temp_dir.h"

namespace {

TEST(AtomicFile, ReplacesTheWholeFileAndMakesItsFolders) {
  const TempDir dir;
  const std::string path = dir.File("a/b/settings.reg");
  EXPECT_FALSE(ReadFileIfExists(path));
  ReplaceFileAtomically(path, "first, and longer than the second");
  EXPECT_EQ(ReadFileIfExists(path), "first, and longer than the second");
  ReplaceFileAtomically(path, std::string(100000, 'x'));
  EXPECT_EQ(ReadFileIfExists(path), std::string(100000, 'x'));
  // Going from 100000 bytes to none shows that no old tail survives. An empty file reads as an
  // empty string, whereas the missing file above gave no value.
  ReplaceFileAtomically(path, "");
  EXPECT_EQ(ReadFileIfExists(path), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("a/b")),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicFile, AFailureLeavesTheOldFileAndNoTemporaryOne) {
  const TempDir dir;
  const std::string folder = dir.File("folder");
  ReplaceFileAtomically(folder + "/inner/file", "x");
  // A folder cannot be replaced by a file.
  EXPECT_THROW(ReplaceFileAtomically(folder + "/inner", "y"), SystemError);
  EXPECT_EQ(ReadFileIfExists(folder + "/inner/file"), "x");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_THROW(ReadFileIfExists(folder), SystemError);  // a folder is not a file
}

}  // namespace
