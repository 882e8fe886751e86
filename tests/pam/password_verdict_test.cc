// The module's verdict on a password, in-process: what it decides when a
// filter fails under each on_missing, and that no filter stays open.
#include "pam/password_verdict.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>

#include "common/filter/bloom_filter.h"
#include "engine/filter_screening.h"
#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"

namespace {

// The count includes the descriptor that the iteration itself holds on the folder, so only the
// difference between two calls means anything.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// The open flags of this process's descriptor of `path`; -1 when none.
int FlagsOfDescriptorOf(const std::string& path) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // The link text is compared as it stands, so `path` must be absolute and free of symbolic
    // links. A descriptor closed meanwhile gives an empty path and is passed over instead of
    // throwing.
    if (std::filesystem::read_symlink(entry.path(), error) != path) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    for (std::string field; info >> field;) {
      if (field != "flags:") continue;
      int flags = 0;
      // The kernel writes the flags in octal: 02000000 is 524288, the close-on-exec bit on x86-64,
      // which a decimal reading would turn into other bits.
      info >> std::oct >> flags;
      return flags;
    }
  }
  return -1;
}

class PasswordVerdictTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CBloomFilter bloom;
    bloom.Create(filter.c_str(), false);
    bloom.Allocate(100, true);
    bloom.Insert("letmein", 7);
    bloom.Save();
    bloom.Close();
    // The damaged filter stands first, so a verdict of Breached shows that the screening went past
    // it to the second.
    options.filters = {WriteText(dir, "damaged.bloom", "not a filter"), filter};
  }

  TempDir dir;
  // Declared after `dir`, which its initialiser uses.
  const std::string filter = dir.File("breached.bloom");
  ModuleOptions options;
};

TEST_F(PasswordVerdictTest, FailingFilterRefusesUnderDenyAndIsPassedOverUnderAllow) {
  const Verdict denied = JudgePassword(options, "letmein");
  EXPECT_EQ(denied.refusal, Refusal::FilterUnusable);
  EXPECT_EQ(denied.filter.filter, options.filters[0]);
  EXPECT_EQ(denied.filter.reason, "BloomException: Unknown filter format");
  EXPECT_EQ(
      RefusalReason(denied, options),
      "filter " + options.filters[0] + " cannot be used: BloomException: Unknown filter format");
  EXPECT_EQ(FirstUnusableFilter(options).filter, options.filters[0]);

  // Only this setting changes between the two verdicts; the password and the filters stay the
  // same.
  options.on_missing = OnMissing::Allow;
  const Verdict allowed = JudgePassword(options, "letmein");
  EXPECT_EQ(allowed.refusal, Refusal::Breached);
  EXPECT_EQ(allowed.filter.filter, filter);
  ASSERT_EQ(allowed.passed_over.size(), 1u);
  EXPECT_EQ(allowed.passed_over[0].filter, options.filters[0]);
}

class NoMessages final : public ScreeningObserver {
  void FilterSwitchedOff() override {}
  void ShowSystemError(const SystemError&, std::string_view) override {}
  void ShowFilterWarning(std::string_view, std::string_view) override {}
};

// The screening as the module opens a filter: read-only, on disk, and not
// inherited by a program the application may start.
TEST_F(PasswordVerdictTest, FilterIsOpenedReadOnlyAndClosedOnExec) {
  NoMessages messages;
  FilterScreening screening(messages, FilterScreening::kAlwaysOnDisk);
  GenerationSettings settings;
  settings.Bloom = true;
  settings.FilterFile = filter;
  ASSERT_EQ(screening.RefreshFilter(settings), FilterState::Ready);
  // Read while `screening` is still alive, since the descriptor has to be open to be found.
  const int flags = FlagsOfDescriptorOf(filter);
  ASSERT_NE(flags, -1);
  // O_RDONLY is zero, so the access mode is masked out and compared; testing for a bit could not
  // show it.
  EXPECT_EQ(flags & O_ACCMODE, O_RDONLY);
  EXPECT_NE(flags & O_CLOEXEC, 0);
}

TEST_F(PasswordVerdictTest, LeavesNoFilterOpen) {
  const std::size_t before = OpenDescriptors();
  options.on_missing = OnMissing::Allow;
  options.paranoid = true;
  // One password is in the filter as typed, one only in lower case, which paranoid looks up, and
  // one in neither form, so refusals and an acceptance are both covered.
  for (const char* password : {"letmein", "LETMEIN", "r8#Vuq!w2Lm"})
    JudgePassword(options, password);
  FirstUnusableFilter(options);
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
