// The hash-set filter: keys, pages, writer and reader, and the screening
// interface that opens every kind of filter.
#include "common/filter/bloom_error.h"
#include "common/filter/bloom_filter.h"
#include "common/filter/crc32.h"
#include "common/filter/crc32c.h"
#include "common/filter/hash_set_filter.h"
#include "common/filter/hash_set_writer.h"
#include "common/filter/password_filter.h"
#include "common/filter/password_key.h"
#include "tests/filter/damaged_hash_sets.h"
#include "tests/filter/filter_bytes.h"
#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes a filter of the sorted `prefixes` to `path`.
HashSetHeader Build(const std::string& path, std::vector<std::uint64_t> prefixes, double rate,
                    KeyKind key = KeyKind::Sha1) {
  std::sort(prefixes.begin(), prefixes.end());
  FileDescriptor file = FileDescriptor::CreateTruncated(path.c_str());
  HashSetWriter writer(file, key, prefixes.size(), rate);
  for (const std::uint64_t prefix : prefixes) writer.Add(prefix);
  writer.Finish();
  return writer.Header();
}

std::vector<std::uint64_t> RandomPrefixes(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> prefixes(count);
  for (std::uint64_t& prefix : prefixes) prefix = random();
  return prefixes;
}

// Flips the bits `mask` of byte `at` of page `page` in the file at `path`.
void FlipPageBits(const std::string& path, std::uint64_t page, std::size_t at, std::uint8_t mask) {
  Bytes bytes = ReadFile(path);
  bytes[HashSetHeader::PageOffset(page) + at] ^= mask;
  WriteFile(path, bytes);
}

// The least key prefix whose fingerprint is `fingerprint`.
std::uint64_t PrefixOf(std::uint64_t fingerprint, std::uint64_t range) {
  const unsigned __int128 scaled = static_cast<unsigned __int128>(fingerprint) << 64;
  return static_cast<std::uint64_t>((scaled + range - 1) / range);
}

TEST(HashSetKeys, StandardDigestsAndChecksum) {
  struct Case {
    KeyKind kind;
    std::string password;
    std::string key;
  };
  const Case cases[] = {
      {KeyKind::Sha1, "password", "5baa61e4c9b93f3f0682250b6cf8331b7ee68fd8"},
      {KeyKind::Ntlm, "password", "8846f7eaee8fb117ad06bdd830b7586c"},
      {KeyKind::Ntlm, "", "31d6cfe0d16ae931b73c59d7e0c089c0"},
      // U+00E9 as UTF-8; the lone byte 0xE9 is no UTF-8 and becomes U+FFFD.
      {KeyKind::Ntlm, "\xC3\xA9", "e77286d072c7858e9110cc3a011d2ac8"},
      {KeyKind::Ntlm, "\xE9", "48498df91e4c1700370a09c6c51a055f"},
      {KeyKind::Word, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  for (const Case& c : cases) {
    std::uint8_t key[kMaxKeySize];
    MakeKey(c.kind, c.password, key);
    EXPECT_EQ(Hex(key, KeySize(c.kind)), c.key) << c.password;
    EXPECT_EQ(PasswordKeyPrefix(c.kind, c.password), std::stoull(c.key.substr(0, 16), nullptr, 16));
  }
  EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(crc32c("123456789", 9), 0xE3069283u);
  EXPECT_EQ(crc32c("56789", 5, crc32c("1234", 4)), 0xE3069283u);
  // Eight bytes a step and one at a time agree wherever a run is split.
  std::vector<std::uint8_t> bytes(100);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 1);
  for (std::size_t split = 0; split <= bytes.size(); ++split) {
    std::uint32_t one_by_one = crc32(bytes.data(), split);
    for (std::size_t i = split; i < bytes.size(); ++i) one_by_one = crc32(&bytes[i], 1, one_by_one);
    ASSERT_EQ(one_by_one, crc32(bytes.data(), bytes.size())) << split;
  }
}

TEST(HashSetFilter, FindsEveryMemberAndFewOthers) {
  TempDir dir;
  const std::string path = dir.File("set.bloom");
  constexpr double kRate = 1e-3;
  const std::vector<std::uint64_t> members = RandomPrefixes(200'000, 1);
  const HashSetHeader written = Build(path, members, kRate);
  EXPECT_GT(written.pages, 50u);
  // Some 80 pairs of keys share a fingerprint, stored once.
  EXPECT_GT(written.entries, members.size() - 200);

  HashSetFilter filter(path.c_str());
  EXPECT_EQ(filter.Header().entries, written.entries);
  EXPECT_EQ(filter.Header().rate, kRate);
  filter.VerifyPages();
  for (const std::uint64_t prefix : members) ASSERT_TRUE(filter.ContainsPrefix(prefix));
  std::size_t false_positives = 0;
  for (const std::uint64_t prefix : RandomPrefixes(200'000, 2))
    false_positives += filter.ContainsPrefix(prefix);
  EXPECT_LT(false_positives, 200'000 * kRate * 1.25);
  EXPECT_GT(false_positives, 200'000 * kRate * 0.4);

  // This rate's 10 bits, the coding's two and the margin's third of a bit.
  const double bits = 8.0 * static_cast<double>(written.FileLength()) / members.size();
  EXPECT_LT(bits, std::log2(1 / kRate) + 3);
}

TEST(HashSetFilter, PageBoundariesNeverSplitAnIndexKey) {
  TempDir dir;
  const std::string path = dir.File("clusters.bloom");
  // 30000 keys at 1e-9 make 43-bit fingerprints, of which the index keeps 32
  // bits; clusters of 40 fingerprints of one index key fall across every
  // page end that plain filling would choose.
  constexpr std::size_t kKeys = 30'000;
  const HashSetLayout layout = HashSetLayout::For(kKeys, 1e-9);
  ASSERT_GT(layout.key_shift, 5u);
  std::vector<std::uint64_t> prefixes;
  std::mt19937_64 random(3);
  while (prefixes.size() < kKeys) {
    const std::uint64_t key = random() % (std::uint64_t{1} << 32);
    for (std::uint64_t i = 0; i < 40; ++i)
      prefixes.push_back(PrefixOf((key << layout.key_shift) + i * 3, layout.range));
  }
  prefixes.resize(kKeys);
  const HashSetHeader header = Build(path, prefixes, 1e-9);
  ASSERT_GT(header.pages, 10u);
  HashSetFilter filter(path.c_str());
  for (const std::uint64_t prefix : prefixes) ASSERT_TRUE(filter.ContainsPrefix(prefix));
  // The neighbours of each member's fingerprint are absent.
  std::size_t found = 0;
  for (const std::uint64_t prefix : prefixes) {
    found += filter.ContainsPrefix(PrefixOf(layout.Fingerprint(prefix) + 1, layout.range));
  }
  EXPECT_EQ(found, 0u);
}

// An index of many parts: opening reads none of it, and a lookup reads the
// part around its key's predicted page, so that damage to one part fails
// the lookups that read it and mossel -i, and no other.
TEST(HashSetFilter, LookupsReadTheIndexPartAroundTheirKey) {
  TempDir dir;
  const std::string path = dir.File("parts.hs");
  const std::vector<std::uint64_t> members = RandomPrefixes(800'000, 11);
  const HashSetHeader header = Build(path, members, 1e-9);
  ASSERT_GT(header.IndexParts(), 2u);
  EXPECT_LE(header.index_reach, 20u);
  const HashSetFilter filter(path.c_str());
  for (std::size_t i = 0; i < members.size(); i += 7)
    ASSERT_TRUE(filter.ContainsPrefix(members[i]));
  filter.VerifyPages();

  // The middle part's first key made to contradict its neighbour.
  const std::uint64_t part = header.IndexParts() / 2;
  Bytes bytes = ReadFile(path);
  const std::size_t at = header.IndexOffset() + part * HASH_SET_INDEX_PART_SIZE;
  bytes[at + 3] ^= 0x80;
  WriteFile(path, bytes);
  const HashSetFilter damaged(path.c_str());
  std::size_t failed = 0;
  for (std::size_t i = 0; i < members.size(); i += 7) {
    const std::uint64_t prefix = members[i];
    // The window a lookup reads: the reach and one key either side.
    const std::uint64_t predicted = header.PredictedPage(header.layout.Fingerprint(prefix));
    const std::uint64_t reach = header.index_reach + 1;
    const std::uint64_t low = predicted > reach ? predicted - reach : 0;
    const bool reads_part = low < (part + 1) * HASH_SET_INDEX_PART_KEYS &&
                            predicted + reach >= part * HASH_SET_INDEX_PART_KEYS;
    if (!reads_part) {
      ASSERT_TRUE(damaged.ContainsPrefix(prefix));
      continue;
    }
    ASSERT_EQ(CodeOf([&] { damaged.ContainsPrefix(prefix); }), BLOOM_CORRUPTED);
    ++failed;
  }
  EXPECT_GT(failed, members.size() / 7 / header.IndexParts() / 2);
  EXPECT_EQ(CodeOf([&] { damaged.VerifyPages(); }), BLOOM_CORRUPTED);
}

TEST(HashSetFilter, ADamagedPageFailsEveryLookupThatReadsItHoweverManyCameBefore) {
  // Lookups keep the blocks they have checked and, after the first few,
  // read the blocks that follow as well: the damaged page among them must
  // still fail each lookup of its own, the second time round too.
  TempDir dir;
  const std::string path = dir.File("pages.hs");
  const std::vector<std::uint64_t> members = RandomPrefixes(200'000, 12);
  const HashSetHeader header = Build(path, members, 1e-6);
  ASSERT_GT(header.pages, 100u);
  const std::uint64_t page = header.pages / 3;
  FlipPageBits(path, page, 700, 0x10);
  const HashSetFilter damaged(path.c_str());
  std::size_t failed = 0;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < members.size(); i += 5) {
      const std::uint64_t prefix = members[i];
      if (damaged.PageOf(prefix) != static_cast<std::int64_t>(page)) {
        ASSERT_TRUE(damaged.ContainsPrefix(prefix));
        continue;
      }
      ASSERT_EQ(CodeOf([&] { damaged.ContainsPrefix(prefix); }), BLOOM_CORRUPTED);
      ++failed;
    }
  }
  EXPECT_GT(failed, 2u);
}

TEST(HashSetFilter, OneFilterServesThreadsAtOnce) {
  // The threads race to read and keep the same blocks: each finds every
  // member whether it read a block, waited for none or read it on its own.
  TempDir dir;
  const std::string path = dir.File("threads.hs");
  const std::vector<std::uint64_t> members = RandomPrefixes(100'000, 13);
  Build(path, members, 1e-6);
  const HashSetFilter filter(path.c_str());
  std::vector<std::size_t> found(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < found.size(); ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = t; i < members.size(); i += 3)
        found[t] += filter.ContainsPrefix(members[i]);
    });
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < found.size(); ++t)
    EXPECT_EQ(found[t], (members.size() - t + 2) / 3) << t;
}

// A run's answers, as ContainsEach hands them on.
struct RunAnswers {
  std::vector<std::size_t> numbers;
  std::vector<bool> present;
  int failure = BLOOM_NO_ERROR;  // or the error code it ended with
};

RunAnswers RunOf(const HashSetFilter& filter, const std::vector<std::string>& words,
                 std::size_t stop_after = SIZE_MAX) {
  RunAnswers run;
  run.failure = CodeOf([&] {
    filter.ContainsEach(
        words.size(), [&](std::size_t i) { return std::string_view(words[i]); },
        [&](std::size_t i, bool present) {
          run.numbers.push_back(i);
          run.present.push_back(present);
          return i != stop_after;
        });
  });
  return run;
}

TEST(HashSetFilter, ARunAnswersInOrderAsLookupsOneByOneDo) {
  // Runs too short to read the whole file, long enough to, and long enough
  // to be shared among threads; stopped; and through a damaged page, where
  // the answers stop at the first word of that page.
  TempDir dir;
  const std::string path = dir.File("run.hs");
  std::vector<std::string> words;
  std::vector<std::uint64_t> members;
  for (int i = 0; i < 150'000; ++i) {
    words.push_back("run-word-" + std::to_string(i));
    if (i % 2 == 0) members.push_back(PasswordKeyPrefix(KeyKind::Sha1, words.back()));
  }
  const HashSetHeader header = Build(path, members, 1e-6);
  ASSERT_LT(20u, header.pages);
  const HashSetFilter filter(path.c_str());
  for (const std::size_t count : {std::size_t{20}, std::size_t{5'000}, words.size()}) {
    SCOPED_TRACE(count);
    const std::vector<std::string> part(words.begin(), words.begin() + count);
    const RunAnswers run = RunOf(HashSetFilter(path.c_str()), part);
    ASSERT_EQ(run.numbers.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(run.numbers[i], i);
      ASSERT_EQ(run.present[i], filter.Contains(words[i])) << words[i];
    }
    EXPECT_EQ(run.failure, BLOOM_NO_ERROR);
    EXPECT_EQ(RunOf(filter, part, count / 2).numbers.size(), count / 2 + 1);
  }

  const std::uint64_t page = header.pages / 2;
  FlipPageBits(path, page, 900, 0x04);
  const HashSetFilter damaged(path.c_str());
  std::size_t first_on_page = 0;
  while (damaged.PageOf(PasswordKeyPrefix(KeyKind::Sha1, words[first_on_page])) !=
         static_cast<std::int64_t>(page))
    ++first_on_page;
  for (const std::size_t count : {first_on_page + 1, words.size()}) {
    SCOPED_TRACE(count);
    const RunAnswers run =
        RunOf(damaged, std::vector<std::string>(words.begin(), words.begin() + count));
    EXPECT_EQ(run.numbers.size(), first_on_page);
    EXPECT_EQ(run.failure, BLOOM_CORRUPTED);
  }
}

TEST(HashSetFilter, RefusesMorePrefixesOfOneIndexKeyThanAPageHolds) {
  TempDir dir;
  FileDescriptor file = FileDescriptor::CreateTruncated(dir.File("x").c_str());
  HashSetWriter writer(file, KeyKind::Sha1, 10'000, 1e-9);
  EXPECT_THROW(
      {
        for (std::uint64_t i = 0; i < 10'000; ++i)
          writer.Add(PrefixOf(i, writer.Header().layout.range));
      },
      std::runtime_error);
  EXPECT_THROW(writer.Add(0), std::logic_error);  // out of order
}

TEST(HashSetFilter, EmptyAndTinySets) {
  TempDir dir;
  Build(dir.File("empty"), {}, 1e-6);
  HashSetFilter empty(dir.File("empty").c_str());
  EXPECT_EQ(empty.Header().pages, 0u);
  EXPECT_FALSE(empty.Contains("password"));
  Build(dir.File("one"), {PasswordKeyPrefix(KeyKind::Sha1, "password")}, 1e-6);
  HashSetFilter one(dir.File("one").c_str());
  EXPECT_TRUE(one.Contains("password"));
  EXPECT_FALSE(one.Contains("Password"));
}

TEST(HashSetFilter, DamageIsReportedNeverServed) {
  TempDir dir;
  const std::string path = dir.File("set.bloom");
  for (const HashSetFault& fault : kHashSetFaults) {
    WriteFaultyFilter(path, fault);
    if (fault.at_open) {
      EXPECT_EQ(CodeOf([&] { HashSetFilter filter(path.c_str()); }), BLOOM_CORRUPTED) << fault.what;
      continue;
    }
    const HashSetFilter filter(path.c_str());
    EXPECT_EQ(CodeOf([&] { filter.Contains(kDamagedWord); }), BLOOM_CORRUPTED) << fault.what;
    EXPECT_EQ(CodeOf([&] { filter.VerifyPages(); }), BLOOM_CORRUPTED) << fault.what;
  }

  WriteFilterOfManyPages(path);
  const Bytes good = ReadFile(path);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    int code;
  };
  const Case cases[] = {
      {"file cut short", [](Bytes& b) { b.resize(b.size() - 4096); }, BLOOM_CORRUPTED},
      {"header cut short", [](Bytes& b) { b.resize(40); }, BLOOM_CORRUPTED},
      {"other version", [](Bytes& b) { b[6] = 4; }, BLOOM_UNKNOWN_FORMAT},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    WriteFile(path, bytes);
    EXPECT_EQ(CodeOf([&] { HashSetFilter filter(path.c_str()); }), c.code) << c.what;
  }

  // A file shortened under an open filter: the lookup's short read is an
  // error, never a signal.
  WriteFile(path, good);
  HashSetFilter filter(path.c_str());
  ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
  const auto lookups = [&] {
    for (const std::uint64_t prefix : RandomPrefixes(100, 5)) filter.ContainsPrefix(prefix);
  };
  EXPECT_EQ(CodeOf(lookups), BLOOM_CORRUPTED);
}

TEST(PasswordFilter, OpensEveryKindAndScreensVariants) {
  TempDir dir;
  const std::vector<std::string> words = {"password", "letmein", "Dragon"};
  std::vector<std::uint64_t> prefixes;
  for (const std::string& word : words) prefixes.push_back(PasswordKeyPrefix(KeyKind::Ntlm, word));
  Build(dir.File("ntlm.bloom"), prefixes, 1e-6, KeyKind::Ntlm);
  {
    CBloomFilter bloom;
    bloom.Create(dir.File("own.bloom").c_str(), false);
    bloom.Allocate(words.size(), true);
    for (const std::string& word : words)
      bloom.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
    bloom.Close();
  }
  for (const char* name : {"ntlm.bloom", "own.bloom"}) {
    for (const std::uint64_t limit : {std::uint64_t{0}, UINT64_MAX}) {
      const auto filter = OpenPasswordFilter(dir.File(name).c_str(), limit);
      EXPECT_EQ(ScreenPassword(*filter, "letmein", false), ScreeningVerdict::Found) << name;
      EXPECT_EQ(ScreenPassword(*filter, "LetMeIn", false), ScreeningVerdict::Absent) << name;
      EXPECT_EQ(ScreenPassword(*filter, "LetMeIn", true), ScreeningVerdict::Variant) << name;
      EXPECT_EQ(ScreenPassword(*filter, "dragon", true), ScreeningVerdict::Variant) << name;
      EXPECT_EQ(ScreenPassword(*filter, "kelmotavu", true), ScreeningVerdict::Absent) << name;
    }
  }
  EXPECT_EQ(OpenPasswordFilter(dir.File("ntlm.bloom").c_str(), 0)->FilterKind(),
            PasswordFilter::Kind::HashSet);
  // A hash-set filter is read on disk whatever the limit: a page damaged
  // after opening is found by the next lookup.
  const auto on_disk = OpenPasswordFilter(dir.File("ntlm.bloom").c_str(), UINT64_MAX);
  EXPECT_TRUE(on_disk->Caveat().empty());
  Bytes damaged = ReadFile(dir.File("ntlm.bloom"));
  damaged[HASH_SET_PAGE_SIZE + 8] ^= 1;
  WriteFile(dir.File("ntlm.bloom"), damaged);
  EXPECT_EQ(CodeOf([&] { on_disk->Contains("letmein"); }), BLOOM_CORRUPTED);
  WriteText(dir, "text", "not a filter at all");
  EXPECT_EQ(CodeOf([&] { OpenPasswordFilter(dir.File("text").c_str(), 0); }), BLOOM_UNKNOWN_FORMAT);
}

}  // namespace

namespace {

// The test vector of docs/hash-set-format.md.
TEST(HashSetFormat, TestVectorOfTheDocumentation) {
  TempDir dir;
  const std::string path = dir.File("tv.hs");
  Build(path,
        {PasswordKeyPrefix(KeyKind::Sha1, "password"), PasswordKeyPrefix(KeyKind::Sha1, "123456"),
         PasswordKeyPrefix(KeyKind::Sha1, "qwerty")},
        1e-6);
  const Bytes bytes = ReadFile(path);
  ASSERT_EQ(bytes.size(), 8200u);
  EXPECT_EQ(Hex(bytes.data(), 64),
            "626c6f6f6d0203010c140000030000000000000071383900000000008dedb5a0"
            "f7c6b03e010000000000000001000000000000000000000000000000222cf6f4");
  EXPECT_EQ(Hex(bytes.data() + 4096, 12), "03000000b0ad74fe3ab30000");
  EXPECT_EQ(Hex(bytes.data() + 8188, 12), "aeeefde7257d140015c612bb");
  EXPECT_TRUE(std::all_of(bytes.begin() + 64, bytes.begin() + 4096, [](auto b) { return b == 0; }));
  EXPECT_TRUE(
      std::all_of(bytes.begin() + 4096 + 12, bytes.begin() + 8188, [](auto b) { return b == 0; }));
}

// The same set in the earlier versions, whose index has one checksum: they
// still open and answer; 3.00, whose pages carry no checksum, says that it
// cannot detect page damage. Damage to their index is found at open.
TEST(HashSetFormat, EarlierVersionsStillOpen) {
  TempDir dir;
  const std::string path = dir.File("tv.hs");
  for (const std::uint16_t version : {HASH_SET_VERSION_UNCHECKED, HASH_SET_VERSION_WHOLE_INDEX}) {
    WriteEarlierVersionFilter(path, version);
    const auto filter = OpenPasswordFilter(path.c_str(), 0);
    EXPECT_EQ(filter->Caveat().empty(), version != HASH_SET_VERSION_UNCHECKED);
    for (const char* word : {"password", "123456", "qwerty"})
      EXPECT_TRUE(filter->Contains(word)) << version;
    EXPECT_FALSE(filter->Contains("Password"));
    const HashSetFilter set(path.c_str());
    EXPECT_EQ(set.Header().version, version);
    set.VerifyPages();

    Bytes bytes = ReadFile(path);
    bytes[bytes.size() - 2] ^= 1;
    WriteFile(path, bytes);
    EXPECT_EQ(CodeOf([&] { HashSetFilter damaged(path.c_str()); }), BLOOM_CORRUPTED) << version;
  }
}

}  // namespace
