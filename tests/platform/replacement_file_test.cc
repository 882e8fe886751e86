#include "common/platform/replacement_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "common/platform/system_error.h"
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
    } catch (const SystemError& error) {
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

// Temporary files of the same file that no writer holds any more were left
// by killed writers and go; one that a live writer holds locked stays, and
// so do the files of other names.
TEST(ReplacementFile, RemovesTheTemporaryFilesOfKilledWritersOnly) {
  const TempDir dir;
  const std::string path = WriteText(dir, "f.bf", "old");
  for (const char* name : {".f.bf.abc123.tmp", ".f.bf.live00.tmp", ".f.bf.abc1234.tmp",
                           ".g.bf.abc123.tmp", "f.bf.abc123.tmp"})
    WriteText(dir, name, "left");
  const int live = open(dir.File(".f.bf.live00.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  Replace(path, "new");
  close(live);
  EXPECT_EQ(Names(dir.Path()),
            (std::vector<std::string>{".f.bf.abc1234.tmp", ".f.bf.live00.tmp", ".g.bf.abc123.tmp",
                                      "f.bf", "f.bf.abc123.tmp"}));
}

// Root gives the new file the old one's owner and group, so that a user's
// file stays the user's when root rewrites it.
TEST(ReplacementFile, TheNewFileKeepsTheOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const TempDir dir;
  const std::string path = WriteText(dir, "f.bf", "old");
  ASSERT_EQ(chown(path.c_str(), 4241, 4242), 0);
  fs::permissions(path, fs::perms(02640));
  ReplacementFile file(path);
  file.File().WriteAt("new", 3, 0);
  EXPECT_FALSE(file.Commit().has_value());
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4241u);
  EXPECT_EQ(status.st_gid, 4242u);
  // The set-group-id bit survives the change of owner.
  EXPECT_EQ(status.st_mode & 07777, 02640u);
}

TEST(ReplacementFile, RefusesWhatIsNoRegularFileBeforeMakingAnything) {
  const TempDir dir;
  fs::create_directory(dir.File("folder"));
  try {
    ReplacementFile file(dir.File("folder"));
    ADD_FAILURE() << "a folder was accepted";
  } catch (const SystemError& error) {
    EXPECT_EQ(error.error_code(), EISDIR);
  }
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_THROW(ReplacementFile(dir.File("fifo")), std::runtime_error);
  EXPECT_THROW(ReplacementFile("/dev/null"), std::runtime_error);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"fifo", "folder"}));
}

}  // namespace
