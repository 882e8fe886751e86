#include "mossel/scratch_files.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/system_error.h"
#include "tests/helpers/files.h"

namespace {

std::string Contents(const ScratchFile& file) {
  std::string text(file.Length(), '\0');
  EXPECT_EQ(file.ReadAt(text.data(), text.size(), 0), text.size());
  return text;
}

// A folder where no file can be made passes the choice on to the next one,
// which then takes every later file as well.
TEST(ScratchFiles, TheFirstFolderThatTakesAFileIsKept) {
  TempDir dir;
  ScratchFiles scratch({dir.File("missing"), dir.Path()});
  ScratchFile first = scratch.Create(1000);
  first.Append("x", 1);
  std::filesystem::create_directory(dir.File("missing"));
  ScratchFile second = scratch.Create(1000);
  second.Append("yz", 2);
  EXPECT_EQ(Contents(first), "x");
  EXPECT_EQ(Contents(second), "yz");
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
  } catch (const SystemError& error) {
    EXPECT_EQ(error.error_code(), ENOENT);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// The room of each folder as a file system would tell it, shrinking as the
// scratch files grow: when the first runs short midway, the files grow on
// in the second, read back whole; when that runs short too, the error says
// what each took.
TEST(ScratchFiles, FilesGrowOnInTheNextFolderWhenOneRunsShort) {
  TempDir dir;
  const std::string near = dir.File("near"), far = dir.File("far");
  std::filesystem::create_directory(near);
  std::filesystem::create_directory(far);
  std::map<std::string, std::uint64_t> room = {{near, 2'500'000}, {far, 1'000'000}};
  std::map<std::string, std::uint64_t> written;
  ScratchFiles scratch({near, far}, [&](const std::string& folder) -> std::optional<std::uint64_t> {
    return room[folder] - std::min(room[folder], written[folder]);
  });
  std::vector<ScratchFile> files;
  files.push_back(scratch.Create(0));
  files.push_back(scratch.Create(0));
  const std::string block(100'000, 'b');
  std::string expected[2];
  bool moved = false;
  try {
    for (int round = 0;; ++round) {
      for (int i = 0; i < 2; ++i) {
        const std::string text = std::to_string(round) + block.substr(0, 99'000 + 1000 * i);
        moved = moved || written[near] + text.size() > room[near];
        files[i].Append(text.data(), text.size());
        written[moved ? far : near] += text.size();
        expected[i] += text;
      }
    }
  } catch (const std::runtime_error& error) {
    const auto megabytes = [](std::uint64_t bytes) {
      char text[32];
      std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
      return std::string(text);
    };
    EXPECT_EQ(std::string(error.what()),
              "Not enough free disk space for temporary files: more than " +
                  megabytes(written[near] + written[far]) + " needed; " + near + " took " +
                  megabytes(written[near]) + " and " + far + " took " + megabytes(written[far]) +
                  " before running short");
  }
  EXPECT_GT(written[far], 0u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Contents(files[i]), expected[i]);
}

// A file system that tells nothing of its room fills up: the write that
// fails with ENOSPC is taken back and goes to the next folder. It takes a
// small file system of its own, which only root may mount.
TEST(ScratchFiles, AWriteThatFindsTheDiskFullGoesToTheNextFolder) {
  TempDir dir;
  const std::string small = dir.File("small");
  std::filesystem::create_directory(small);
  if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "mounting a small file system needs root in a namespace of its own";
  {
    ScratchFiles scratch({small, dir.Path()},
                         [](const std::string&) { return std::optional<std::uint64_t>(); });
    ScratchFile file = scratch.Create(0);
    std::string expected;
    for (int i = 0; i < 40; ++i) {
      const std::string text(10'000, static_cast<char>('a' + i % 26));
      file.Append(text.data(), text.size());
      expected += text;
    }
    EXPECT_EQ(Contents(file), expected);
  }
  umount2(small.c_str(), MNT_DETACH);
}

}  // namespace
