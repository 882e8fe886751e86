#include "common/platform/replacement_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "common/platform/win32_error.h"
#include "tests/helpers/file_size_limit.h"
#include "tests/helpers/files.h"

namespace {

namespace fs = std::filesystem;

// The names in `folder`, sorted.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

fs::perms Permissions(const std::string& path) { return fs::status(path).permissions(); }

void Replace(const std::string& path, const std::string& contents) {
  ReplacementFile file(path);
  file.File().WriteAt(contents.data(), contents.size(), 0);
  file.Commit();
}

TEST(ReplacementFile, CommitPutsTheNewFileInPlaceWithTheOldMode) {
  const TempDir dir;
  const std::string path = WriteText(dir, "f.bf", "old contents");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Replace(path, "new");
  EXPECT_EQ(ReadText(path), "new");
  EXPECT_EQ(Permissions(path),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A new file gets 0666 less the umask.
  const mode_t mask = umask(022);
  Replace(dir.File("new.bf"), "fresh");
  umask(mask);
  EXPECT_EQ(Permissions(dir.File("new.bf")), fs::perms(0644));

  // A link stays a link, and the file it names is replaced.
  fs::create_symlink("f.bf", dir.File("link.bf"));
  Replace(dir.File("link.bf"), "through the link");
  EXPECT_TRUE(fs::is_symlink(dir.File("link.bf")));
  EXPECT_EQ(ReadText(path), "through the link");
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"f.bf", "link.bf", "new.bf"}));
}

TEST(ReplacementFile, WithoutCommitTheOldFileStaysAndTheTemporaryGoes) {
  const TempDir dir;
  const std::string old(100000, 'o');
  const std::string path = WriteText(dir, "f.bf", old);
  {
    // Writes beyond the size limit fail half way, as on a full disk.
    const FileSizeLimit limit(65536, FileSizeLimit::Beyond::Fails);
    ReplacementFile file(path);
    const std::string contents(200000, 'n');
    try {
      file.File().WriteAt(contents.data(), contents.size(), 0);
      ADD_FAILURE() << "the write went beyond the limit";
    } catch (const CWin32Error& error) {
      EXPECT_EQ(error.error_code(), EFBIG);
    }
  }
  {
    ReplacementFile abandoned(path);
    abandoned.File().WriteAt("n", 1, 0);
  }
  EXPECT_EQ(ReadText(path), old);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"f.bf"});
}

TEST(ReplacementFile, RefusesWhatIsNoRegularFileBeforeMakingAnything) {
  const TempDir dir;
  fs::create_directory(dir.File("folder"));
  try {
    ReplacementFile file(dir.File("folder"));
    ADD_FAILURE() << "a folder was accepted";
  } catch (const CWin32Error& error) {
    EXPECT_EQ(error.error_code(), EISDIR);
  }
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_THROW(ReplacementFile(dir.File("fifo")), std::runtime_error);
  EXPECT_THROW(ReplacementFile("/dev/null"), std::runtime_error);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"fifo", "folder"}));
}

}  // namespace
