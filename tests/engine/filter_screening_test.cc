#include "engine/filter_screening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/filter/bloom_filter.h"
#include "common/filter/hash_set_writer.h"
#include "common/platform/system_error.h"
#include "engine/generation_run.h"
#include "tests/helpers/temp_dir.h"

namespace {

// A filter file (own format, in memory, then saved) holding `words`.
void WriteFilter(const std::string& path, const std::vector<std::string>& words,
                 std::uint64_t elements = 1000) {
  CBloomFilter filter;
  filter.Create(path.c_str(), false);
  filter.Allocate(elements, true);
  for (const std::string& word : words)
    filter.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
  filter.Save();
  filter.Close();
}

// A hash-set filter file of NTLM keys holding `words`.
void WriteHashSet(const std::string& path, const std::vector<std::string>& words) {
  std::vector<std::uint64_t> prefixes;
  for (const std::string& word : words) prefixes.push_back(PasswordKeyPrefix(KeyKind::Ntlm, word));
  std::sort(prefixes.begin(), prefixes.end());
  const FileDescriptor file = FileDescriptor::CreateTruncated(path.c_str());
  HashSetWriter writer(file, KeyKind::Ntlm, prefixes.size(), HASH_SET_DEFAULT_RATE);
  for (const std::uint64_t prefix : prefixes) writer.Add(prefix);
  writer.Finish();
}

enum class Kind { Bloom, HashSet };

class Messages final : public ScreeningObserver {
 public:
  std::vector<std::string> shown;
  void FilterSwitchedOff() override { shown.push_back("switched off"); }
  void ShowSystemError(const SystemError& error, std::string_view caption) override {
    shown.push_back(std::string(caption) + ": " + error.message());
  }
  void ShowFilterWarning(std::string_view text, std::string_view caption) override {
    shown.push_back(std::string(caption) + ": " + std::string(text));
  }
};

GenerationSettings FilterOn(const std::string& path) {
  GenerationSettings settings;
  settings.Bloom = true;
  settings.FilterFile = path;
  return settings;
}

// A filter file of a few words, of each kind, and a screening that reports
// to `messages`.
class FilterScreeningTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { Write(path, {"Secret1", "password", "Hello", "\xC3\xA9t\xC3\xA9"}); }

  void Write(const std::string& file, const std::vector<std::string>& words,
             std::uint64_t elements = 1000) {
    if (GetParam() == Kind::Bloom)
      WriteFilter(file, words, elements);
    else
      WriteHashSet(file, words);
  }

  TempDir dir;
  const std::string path = dir.File("words.bf");
  Messages messages;
  FilterScreening screening{messages};
  GenerationSettings settings = FilterOn(path);
};

TEST_P(FilterScreeningTest, StatusOfPasswordAndCaseVariants) {
  ASSERT_EQ(screening.RefreshFilter(settings), FilterState::Ready);

  struct Case {
    std::string password;
    PasswordStatus plain, paranoid;
  };
  using S = PasswordStatus;
  const Case cases[] = {
      {"Secret1", S::Bad, S::Bad},     // itself in the filter
      {"PASSWORD", S::Ok, S::Unsafe},  // its lower-case form is
      {"hELLO", S::Ok, S::Unsafe},     // its capitalised form is
      {"HELLO", S::Ok, S::Unsafe},
      {"xyzzy", S::Ok, S::Ok},
      {"\xC3\x89T\xC3\x89", S::Ok, S::Ok},      // bytes above 0x7F keep their case
      {"\xC3\xA9T\xC3\xA9", S::Ok, S::Unsafe},  // only the T is lowered, giving the word
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screening.ScreenPassword(c.password, false), c.plain) << c.password;
    EXPECT_EQ(screening.ScreenPassword(c.password, true), c.paranoid) << c.password;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST(FilterScreening, OpenFailuresAreReportedAndDropTheFilter) {
  TempDir dir;
  const std::string foreign = dir.File("foreign.bf");
  std::ofstream(foreign) << "this is not a filter file, just some text";
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {dir.File("missing.bf"), "Unable to open filter: No such file or directory"},
      {foreign, "Unable to open filter: BloomException: Unknown filter format"},
  };
  for (const Case& c : cases) {
    Messages messages;
    FilterScreening screening(messages);
    EXPECT_EQ(screening.RefreshFilter(FilterOn(c.path)), FilterState::Failed);
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    // No filter now: screening fails silently.
    EXPECT_EQ(screening.ScreenPassword("abc", false), PasswordStatus::CheckFailed);
    EXPECT_EQ(messages.shown.size(), 1u);
  }
}

// A Bloom filter file longer or shorter than its header says is refused when
// it is opened, whether it would be read into memory or on disk.
TEST(FilterScreening, BloomFileOfTheWrongLengthIsRefusedWhenOpened) {
  TempDir dir;
  const std::string path = dir.File("words.bf");
  WriteFilter(path, {"Secret1"});
  const std::uintmax_t length = std::filesystem::file_size(path);
  for (const std::uintmax_t wrong : {length - 1, length + 1}) {
    std::filesystem::resize_file(path, wrong);
    for (const std::uint64_t limit :
         {FilterScreening::kInMemoryLimit, FilterScreening::kAlwaysOnDisk}) {
      SCOPED_TRACE(std::to_string(wrong) + " bytes, limit " + std::to_string(limit));
      Messages shown;
      FilterScreening limited(shown, limit);
      EXPECT_EQ(limited.RefreshFilter(FilterOn(path)), FilterState::Failed);
      EXPECT_EQ(shown.shown, std::vector<std::string>{
                                 "Unable to open filter: BloomException: Bloom filter corrupted"});
    }
  }
}

TEST_P(FilterScreeningTest, FileKeptOpenUntilFilteringIsSwitchedOff) {
  ASSERT_EQ(screening.RefreshFilter(settings), FilterState::Ready);

  // Gone from the directory, but the open file still serves the same path.
  std::filesystem::remove(path);
  ASSERT_EQ(screening.RefreshFilter(settings), FilterState::Ready);
  EXPECT_EQ(screening.ScreenPassword("Secret1", false), PasswordStatus::Bad);

  // Switched off: closed. Switched on again with the same path: opened anew.
  settings.Bloom = false;
  EXPECT_EQ(screening.RefreshFilter(settings), FilterState::Off);
  settings.Bloom = true;
  EXPECT_EQ(screening.RefreshFilter(settings), FilterState::Failed);
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"Unable to open filter: No such file or directory"});
}

TEST_P(FilterScreeningTest, AnEmptyPathSwitchesFilteringOffThroughTheObserverAlone) {
  ASSERT_EQ(screening.RefreshFilter(settings), FilterState::Ready);
  const GenerationSettings no_file = FilterOn("");
  EXPECT_EQ(screening.RefreshFilter(no_file), FilterState::Off);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"switched off"});
  EXPECT_TRUE(no_file.Bloom);
}

// Shortens the filter file to nothing once two records have arrived.
class TruncatingObserver final : public RunObserver {
 public:
  explicit TruncatingObserver(std::string path) : m_path(std::move(path)) {}
  std::vector<PasswordRecord> records;
  std::vector<std::string> calls;
  void ShowMessage(std::string_view text, std::string_view caption, SettingField) override {
    calls.push_back(std::string(caption) + ": " + std::string(text));
  }
  void BeginResults() override {}
  void ShowBusy() override {}
  void AddRecord(const PasswordRecord& record, std::uint32_t) override {
    records.push_back(record);
    if (records.size() == 2) std::filesystem::resize_file(m_path, 0);
  }
  void EndResults() override { calls.push_back("end"); }
  void EndBusy() noexcept override {}

 private:
  std::string m_path;
};

// A filter read on disk fails at the third password's lookup, which drops
// that and every later password; a Bloom filter read into memory serves the
// run to its end (a hash-set filter is always read on disk). Either way the next run opens the file
// again and finds it unusable.
TEST_P(FilterScreeningTest, FileShortenedMidRun) {
  struct Case {
    std::uint64_t in_memory_limit;
    std::size_t records;
    std::vector<std::string> shown;
  };
  // A hash-set filter is read a page per lookup whatever the limit.
  const std::vector<std::string> failed = {
      "Unable to use bloom filter: BloomException: Bloom filter corrupted"};
  const Case cases[] = {
      {0, 2, failed},
      {FilterScreening::kInMemoryLimit, GetParam() == Kind::Bloom ? 6u : 2u,
       GetParam() == Kind::Bloom ? std::vector<std::string>{} : failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in_memory_limit);
    Write(path, {"Secret1"});
    Messages shown;
    FilterScreening limited(shown, c.in_memory_limit);
    TruncatingObserver observer(path);
    settings.NumOfPass = 6;
    EXPECT_TRUE(RunGeneration(settings, observer, limited));
    ASSERT_EQ(observer.records.size(), c.records);
    for (const PasswordRecord& record : observer.records)
      EXPECT_EQ(record.Status, PasswordStatus::Ok);
    EXPECT_EQ(observer.calls, std::vector<std::string>{"end"});
    EXPECT_EQ(shown.shown, c.shown);

    EXPECT_FALSE(RunGeneration(settings, observer, limited));
    EXPECT_EQ(shown.shown.back(), "Unable to open filter: BloomException: Unknown filter format");
  }
}

// A filter in memory is read again when the file at its path is another one
// or has another length or time of its last change.
TEST_P(FilterScreeningTest, ChangedFileIsReadAgain) {
  namespace fs = std::filesystem;
  const std::vector<std::string> more = {"Secret1", "added"};
  const std::function<void()> changes[] = {
      [&] {  // replaced by another file, as mossel writes whole filters
        Write(path + ".new", more);
        fs::rename(path + ".new", path);
      },
      [&] {  // rewritten in place with another length
        Write(path, more, 2000);
      },
      [&] {  // rewritten in place with the same length: only the time tells
        const fs::file_time_type before = fs::last_write_time(path);
        Write(path, more);
        fs::last_write_time(path, before + std::chrono::seconds(1));
      },
  };
  for (const auto& change : changes) {
    Write(path, {"Secret1"});
    FilterScreening fresh(messages);
    ASSERT_EQ(fresh.RefreshFilter(settings), FilterState::Ready);
    EXPECT_EQ(fresh.ScreenPassword("added", false), PasswordStatus::Ok);
    ASSERT_EQ(fresh.RefreshFilter(settings), FilterState::Ready);
    change();
    ASSERT_EQ(fresh.RefreshFilter(settings), FilterState::Ready);
    EXPECT_EQ(fresh.ScreenPassword("added", false), PasswordStatus::Bad);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// A Bloom filter read into memory is shared, and screenings that share it
// answer on several threads at once as the one that opened it does; a
// filter read on disk, a hash-set filter, or none at all is not shared.
TEST_P(FilterScreeningTest, OnlyAFilterReadIntoMemoryIsShared) {
  ASSERT_EQ(screening.RefreshFilter(settings), FilterState::Ready);
  FilterScreening on_disk(messages, FilterScreening::kAlwaysOnDisk);
  ASSERT_EQ(on_disk.RefreshFilter(settings), FilterState::Ready);
  const FilterScreening closed(messages);
  FilterScreening other(messages);
  EXPECT_FALSE(other.ShareFilterOf(on_disk));
  EXPECT_FALSE(other.ShareFilterOf(closed));
  ASSERT_EQ(other.ShareFilterOf(screening), GetParam() == Kind::Bloom);
  if (GetParam() != Kind::Bloom) return;
  EXPECT_EQ(other.RefreshFilter(settings), FilterState::Ready);

  constexpr int kThreads = 4;
  std::vector<std::unique_ptr<FilterScreening>> sharing;
  for (int t = 0; t < kThreads; ++t) {
    sharing.push_back(std::make_unique<FilterScreening>(messages));
    ASSERT_TRUE(sharing.back()->ShareFilterOf(screening));
  }
  std::vector<int> wrong(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        FilterScreening& mine = *sharing[t];
        for (int i = 0; i < 2000; ++i)
          wrong[t] += (mine.ScreenPassword("Secret1", false) != PasswordStatus::Bad) +
                      (mine.ScreenPassword("HELLO", true) != PasswordStatus::Unsafe) +
                      (mine.ScreenPassword("xyzzy", true) != PasswordStatus::Ok);
      });
  }
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FilterScreeningTest, ::testing::Values(Kind::Bloom, Kind::HashSet),
                         [](const auto& info) {
                           return info.param == Kind::Bloom ? "Bloom" : "HashSet";
                         });

}  // namespace
