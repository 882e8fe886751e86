/*
 * Drives CBloomFilter through real files in a temporary directory and compares file bytes, answers
 * and error codes. MakeFilter builds the reference files by the usual order of calls: Create,
 * Allocate, Insert, then Save for an array in memory, and Close. A filter works in one of two
 * ways, directly on its file or on an array brought in by Load or Allocate, and many tests run
 * both and expect the same result. The later tests cover refused operations, damaged files and the
 * read-only version 1.1.
 */
#include "common/filter/bloom_filter.h"

#include "common/filter/word_digest.h"

#include "common/platform/system_error.h"
#include "tests/filter/filter_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kOk = BLOOM_NO_ERROR;  // never raised, so it stands for success

// The length is passed along, so an empty word is hashed as zero bytes and no terminator is looked
// for.
bool Check(CBloomFilter& filter, const std::string& word) {
  return filter.Check(word.data(), static_cast<std::uint32_t>(word.size()));
}

void Insert(CBloomFilter& filter, const std::string& word) {
  filter.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
}

// Creates a filter for n elements holding `words`, in memory or on disk.
void MakeFilter(const std::string& path, bool compatible, std::uint64_t n, bool inMemory,
                const std::vector<std::string>& words) {
  CBloomFilter filter;
  filter.Create(path.c_str(), compatible);
  filter.Allocate(n, inMemory);
  for (const auto& word : words) Insert(filter, word);
  // On disk each insertion already goes to the file, and Save would be refused with
  // BLOOM_ILLEGAL_OPERATION.
  if (inMemory) filter.Save();
  filter.Close();
}

// One filter for 100 elements holding "abc", spelled out as the exact file expected. The file
// length is the header plus the bit array: 29 + 120 = 149 for the own format and 12 + 363 = 375
// for the compatible one.
struct WorkedExample {
  bool compatible;
  Bytes header;
  std::size_t file_length;
  // Indexes count from the start of the array, not of the file.
  std::vector<std::pair<std::size_t, std::uint8_t>> abc_bytes;  // array byte, mask
};

// "abc" sets seven bits in the own format and five in the compatible one, one per hash function,
// and here no two of them share a byte.
const WorkedExample kExamples[] = {
    {false,
     Concat({0x62, 0x6C, 0x6F, 0x6F, 0x6D, 0x00, 0x02, 0xBF, 0x03, 0x00, 0x00, 0x00, 0x07},
            Bytes(16, 0)),
     149,
     {{32, 0x02}, {4, 0x01}, {101, 0x01}, {22, 0x04}, {76, 0x80}, {116, 0x02}, {18, 0x01}}},
    {true,
     {0x42, 0x52, 0x4E, 0x42, 0x46, 0x31, 0x30, 0x31, 0x54, 0x0B, 0x00, 0x00},
     375,
     {{4, 0x02}, {343, 0x08}, {212, 0x04}, {326, 0x10}, {174, 0x01}}},
};

TEST(BloomFilter, WorkedExamplesByteForByte) {
  TempDir dir;
  for (const auto& example : kExamples) {
    for (bool inMemory : {true, false}) {
      SCOPED_TRACE(testing::Message() << (example.compatible ? "compatible" : "own")
                                      << (inMemory ? " in memory" : " on disk"));
      // The same name serves every round, so Create also has to replace the file left by the round
      // before, whatever its length or format.
      const std::string path = dir.File("abc");
      MakeFilter(path, example.compatible, 100, inMemory, {"abc"});

      Bytes expected(example.file_length, 0);
      std::copy(example.header.begin(), example.header.end(), expected.begin());
      // Shifts the array index past the header: in the own format index 32 is file byte 29 + 32 =
      // 61, which gets mask 0x02. The OR would keep both bits if two positions fell into one byte.
      for (auto [index, mask] : example.abc_bytes) expected[example.header.size() + index] |= mask;
      EXPECT_EQ(ReadFile(path), expected);

      CBloomFilter filter;
      filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly);
      EXPECT_TRUE(Check(filter, "abc"));
      EXPECT_FALSE(Check(filter, "ABC"));  // case changes every position
      // Until here the answers came from the file; from now on they come from the array, and must
      // not change.
      filter.Load();
      EXPECT_TRUE(Check(filter, "abc"));
      EXPECT_FALSE(Check(filter, "ABC"));
    }
  }
}

// Filling and checking on disk or in memory gives the same file and answers.
TEST(BloomFilter, DiskAndMemoryAgree) {
  // The filters are sized for 300 words and given exactly that many, word0 to word299, so the
  // false positive rate measured below is that of a full filter.
  TempDir dir;
  std::vector<std::string> words;
  for (int i = 0; i < 300; ++i) words.push_back("word" + std::to_string(i));
  for (bool compatible : {false, true}) {
    SCOPED_TRACE(compatible ? "compatible" : "own");
    MakeFilter(dir.File("memory"), compatible, words.size(), true, words);
    MakeFilter(dir.File("disk"), compatible, words.size(), false, words);
    ASSERT_EQ(ReadFile(dir.File("memory")), ReadFile(dir.File("disk")));

    CBloomFilter onDisk, inMemory;
    // The two filters also differ in open mode, which must not matter for lookups.
    onDisk.Open(dir.File("disk").c_str(), CBloomFilter::OpenMode::ReadOnly);
    inMemory.Open(dir.File("memory").c_str(), CBloomFilter::OpenMode::ReadWrite);
    inMemory.Load();
    int falsePositives = 0;
    for (int i = 0; i < 3000; ++i) {
      const std::string word = "word" + std::to_string(i);
      const bool found = Check(onDisk, word);
      ASSERT_EQ(found, Check(inMemory, word)) << word;
      // An inserted word must always be found, so a single miss ends the test. The other 2700
      // words were never inserted, and a hit on one of them is a false positive: about 27 are
      // expected at 1 %, and fewer than one at 0.01 %.
      if (i < 300)
        ASSERT_TRUE(found) << word;
      else
        falsePositives += found;
    }
    // 1 % (own) and 0.01 % (compatible) expected; the bound is loose.
    EXPECT_LT(falsePositives, compatible ? 10 : 100);

    ASSERT_EQ(onDisk.ByteSize(), inMemory.ByteSize());
    // A step of 7 samples the array, since each GetByte on the unloaded filter has to fetch from
    // the file.
    for (std::uint32_t i = 0; i < onDisk.ByteSize(); i += 7)
      ASSERT_EQ(onDisk.GetByte(i), inMemory.GetByte(i)) << i;
    for (CBloomFilter* filter : {&onDisk, &inMemory}) {
      try {
        // Valid indexes end at ByteSize() - 1. The first one past them must be refused in the same
        // way with and without a loaded array.
        filter->GetByte(filter->ByteSize());
        ADD_FAILURE() << "index past the array accepted";
      } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Invalid array subscript");
      }
    }
  }
}

// Words hashed ahead with PositionDigest and inserted from their digests,
// one by one or in runs (with a stride wider than the digest, as callers
// keep them), set the bytes that inserting the words sets, in memory and on
// disk; a run with repeats changes nothing further.
TEST(BloomFilter, InsertingDigestsSetsTheWordsBits) {
  TempDir dir;
  std::vector<std::string> words = {"", "abc", "ABC"};
  for (int i = 0; i < 200; ++i) words.push_back("word" + std::to_string(i));
  for (const bool compatible : {false, true}) {
    constexpr std::size_t kStride = HASH_DIGESTSIZE + 3;
    // Room for every word twice: 203 words give 406 digests. The index is taken modulo the word
    // count, so digest 203 belongs to the empty word again, and the second half repeats the first.
    std::vector<std::uint8_t> digests(words.size() * 2 * kStride);
    for (std::size_t i = 0; i < words.size() * 2; ++i) {
      const std::string& word = words[i % words.size()];
      PositionDigest(compatible, word.data(), static_cast<std::uint32_t>(word.size()),
                     digests.data() + i * kStride);
    }
    for (const bool inMemory : {true, false}) {
      SCOPED_TRACE(std::string(compatible ? "compatible" : "own") +
                   (inMemory ? " memory" : " disk"));
      // The reference is built once from the words themselves and then compared with both ways of
      // inserting digests.
      MakeFilter(dir.File("words"), compatible, words.size(), inMemory, words);
      for (const bool oneByOne : {true, false}) {
        CBloomFilter filter;
        filter.Create(dir.File("digests").c_str(), compatible);
        filter.Allocate(words.size(), inMemory);
        if (oneByOne) {
          for (std::size_t i = 0; i < words.size(); ++i)
            filter.InsertDigest(digests.data() + i * kStride);
        } else {
          // Passes both halves, so every digest after the first 203 sets bits that are already
          // set; the file must still equal the one made from single insertions.
          filter.InsertDigests(digests.data(), words.size() * 2, kStride);
        }
        if (inMemory) filter.Save();
        filter.Close();
        EXPECT_EQ(ReadFile(dir.File("digests")), ReadFile(dir.File("words")));
      }
    }
  }
}

// Each operation in each state of the filter.
TEST(BloomFilter, ErrorsOfEachState) {
  // The steps fall into two groups: those that bring a new filter into a state, and those that
  // perform one operation on it. The table pairs them with the code the operation must raise, or
  // kOk if it must raise none.
  TempDir dir;
  const std::string path = dir.File("state");
  const std::string other = dir.File("other");
  // The open and closed steps need a valid filter file that exists beforehand.
  MakeFilter(other, false, 100, true, {"abc"});

  using Step = std::function<void(CBloomFilter&)>;
  const Step fresh = [](CBloomFilter&) {};
  const Step created = [&](CBloomFilter& f) { f.Create(path.c_str(), false); };
  const Step inMemory = [&](CBloomFilter& f) {
    f.Create(path.c_str(), false);
    f.Allocate(100, true);
  };
  const Step onDisk = [&](CBloomFilter& f) {
    f.Create(path.c_str(), true);
    f.Allocate(100, false);
  };
  // Closed is not the same as fresh: Save answers BLOOM_NOT_OPENED here but
  // BLOOM_ILLEGAL_OPERATION on a filter that never had a file.
  const Step closed = [&](CBloomFilter& f) {
    f.Open(other.c_str(), CBloomFilter::OpenMode::ReadWrite);
    f.Load();
    f.Close();
  };

  const Step check = [](CBloomFilter& f) { Check(f, "abc"); };
  const Step insert = [](CBloomFilter& f) { Insert(f, "abc"); };
  const Step getByte = [](CBloomFilter& f) { f.GetByte(0); };
  const Step load = [](CBloomFilter& f) { f.Load(); };
  const Step save = [](CBloomFilter& f) { f.Save(); };
  const Step open = [&](CBloomFilter& f) {
    f.Open(other.c_str(), CBloomFilter::OpenMode::ReadWrite);
  };
  // Run on a filter that already has a file, this must be refused before `other` is touched,
  // because the closed rows further down still open and load that file.
  const Step create = [&](CBloomFilter& f) { f.Create(other.c_str(), false); };
  const Step allocateOnDisk = [](CBloomFilter& f) { f.Allocate(100, false); };

  const struct {
    const char* name;
    const Step& state;
    const Step& operation;
    int code;
  } cases[] = {
      {"fresh check", fresh, check, BLOOM_NOT_LOADED},
      {"fresh insert", fresh, insert, BLOOM_NOT_LOADED},
      {"fresh get byte", fresh, getByte, BLOOM_NOT_LOADED},
      {"fresh load", fresh, load, BLOOM_NOT_OPENED},
      {"fresh save", fresh, save, BLOOM_ILLEGAL_OPERATION},
      {"created check", created, check, BLOOM_NOT_LOADED},
      {"created insert", created, insert, BLOOM_NOT_LOADED},
      {"created get byte", created, getByte, BLOOM_NOT_LOADED},
      {"created load", created, load, BLOOM_CORRUPTED},
      {"created save", created, save, BLOOM_ILLEGAL_OPERATION},
      {"created open", created, open, BLOOM_ALREADY_OPENED},
      {"created create", created, create, BLOOM_ALREADY_OPENED},
      {"in memory allocate on disk", inMemory, allocateOnDisk, BLOOM_ALREADY_LOADED},
      {"in memory check", inMemory, check, kOk},
      {"on disk save", onDisk, save, BLOOM_ILLEGAL_OPERATION},
      {"on disk insert", onDisk, insert, kOk},
      {"closed check", closed, check, BLOOM_NOT_LOADED},
      {"closed get byte", closed, getByte, BLOOM_NOT_LOADED},
      {"closed save", closed, save, BLOOM_NOT_OPENED},
  };
  for (const auto& c : cases) {
    CBloomFilter filter;
    // Runs outside CodeOf, so an error while preparing the state fails the test and cannot pass
    // for the expected code.
    c.state(filter);
    EXPECT_EQ(CodeOf([&] { c.operation(filter); }), c.code) << c.name;
  }
}

// Allocating on disk over a loaded array would leave the array shorter than
// the new bit count says; it is refused with the file and array intact.
TEST(BloomFilter, AllocateOnDiskWhileLoadedChangesNothing) {
  TempDir dir;
  const std::string path = dir.File("loaded");
  MakeFilter(path, false, 10, true, {"abc"});
  const Bytes before = ReadFile(path);
  CBloomFilter filter;
  filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadWrite);
  filter.Load();
  // The sizes are far apart on purpose: with the bit count for 100,000 elements and an array for
  // 10, nearly every lookup would land beyond the array.
  EXPECT_EQ(CodeOf([&] { filter.Allocate(100'000, false); }), BLOOM_ALREADY_LOADED);
  EXPECT_EQ(ReadFile(path), before);
  // The header in memory must keep the old count as well, since lookups derive their positions
  // from it.
  EXPECT_EQ(filter.Header().BitCount(), BitsForElements(10));
  for (int i = 0; i < 1000; ++i)
    Check(filter, "word" + std::to_string(i));  // stays inside the array
  EXPECT_TRUE(Check(filter, "abc"));
}

// Load appends the data region to the array held, so a second Load doubles
// it; the first copy still answers.
TEST(BloomFilter, LoadAppendsToTheArray) {
  TempDir dir;
  const std::string path = dir.File("twice");
  MakeFilter(path, false, 100, true, {"abc"});
  CBloomFilter filter;
  filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly);
  filter.Load();
  ASSERT_EQ(filter.ByteSize(), 120u);
  // The array grows from 120 to 240 bytes, so byte 32 of the file now also appears at 120 + 32 =
  // 152. The bit count stays 959, and those bits end in byte 119, so lookups stay within the first
  // copy.
  filter.Load();
  EXPECT_EQ(filter.ByteSize(), 240u);
  EXPECT_EQ(filter.GetByte(32), 0x02);
  EXPECT_EQ(filter.GetByte(120 + 32), 0x02);
  EXPECT_TRUE(Check(filter, "abc"));
}

TEST(BloomFilter, AllocateSizesOrRefusesBeforeTouchingTheFile) {
  TempDir dir;
  const std::string path = dir.File("sized");
  for (bool compatible : {false, true}) {
    const Bytes headerOnly = compatible ? CompatibleHeader(0) : OwnHeader(BLOOM_VERSION, 0, 7);
    CBloomFilter filter;
    filter.Create(path.c_str(), compatible);
    // Zero elements give a bit count of 0 and a file that is just the header.
    filter.Allocate(0, false);
    EXPECT_EQ(ReadFile(path), headerOnly);
    // One element above the limit of the format is refused before the header or the file changes,
    // so the filter still describes what is on disk.
    EXPECT_THROW(
        filter.Allocate(compatible ? MAX_COMPATIBLE_ELEMENTS + 1 : MAX_BLOOM_ELEMENTS + 1, false),
        std::invalid_argument);
    EXPECT_EQ(filter.Header().BitCount(), 0u);
    EXPECT_EQ(ReadFile(path), headerOnly);
  }
}

TEST(BloomFilter, CloseAndDestructionSaveInsertions) {
  TempDir dir;
  const std::string path = dir.File("saved");
  // Starts from an empty filter, so that finding "abc" at the end proves the insertion reached the
  // file.
  MakeFilter(path, false, 100, false, {});
  const Bytes empty = ReadFile(path);
  {
    // The inner block ends this filter's life before the file is opened again. There is no Save or
    // Close, so the destructor alone has to write the array back.
    CBloomFilter filter;
    filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadWrite);
    filter.Load();
    Insert(filter, "abc");
    EXPECT_EQ(ReadFile(path), empty);  // not written before the filter goes
  }
  CBloomFilter filter;
  filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly);
  EXPECT_TRUE(Check(filter, "abc"));
}

TEST(BloomFilter, ResetDropsFileAndArrayWithoutSaving) {
  TempDir dir;
  const std::string path = dir.File("reset");
  MakeFilter(path, true, 100, true, {});
  const Bytes before = ReadFile(path);

  CBloomFilter filter;
  filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadWrite);
  filter.Load();
  // Changes the array only and leaves an insertion pending, which Reset must discard.
  Insert(filter, "abc");
  filter.Reset();
  EXPECT_EQ(ReadFile(path), before);
  // The file was compatible; after Reset the header is back to the defaults of the own format,
  // with its version and seven hash functions.
  EXPECT_FALSE(filter.Header().IsCompatible());
  EXPECT_EQ(filter.Header().Version(), BLOOM_VERSION);
  EXPECT_EQ(filter.Header().HashCount(), 7u);
  EXPECT_EQ(CodeOf([&] { Check(filter, "abc"); }), BLOOM_NOT_LOADED);
  // Nothing is open any more, so Close has nothing to do and must not write the dropped insertion
  // after all.
  EXPECT_NO_THROW(filter.Close());
  EXPECT_EQ(ReadFile(path), before);
}

TEST(BloomFilter, ReadOnlyOpenNeverWrites) {
  TempDir dir;
  const std::string path = dir.File("read-only");
  MakeFilter(path, false, 100, false, {});
  const Bytes before = ReadFile(path);
  CBloomFilter filter;
  filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly);
  // Without a loaded array the insertion has to write to the file, which was opened for reading,
  // so the system call fails. With a loaded array the same insertion would succeed in memory, as
  // the SaveAs test shows.
  EXPECT_THROW(Insert(filter, "abc"), SystemError);
  EXPECT_EQ(ReadFile(path), before);
}

TEST(BloomFilter, MissingFileIsASystemError) {
  TempDir dir;
  CBloomFilter filter;
  try {
    filter.Open(dir.File("missing").c_str(), CBloomFilter::OpenMode::ReadOnly);
    ADD_FAILURE() << "opened a missing file";
  } catch (const SystemError& error) {
    // The errno of the failed open must survive in the exception for callers to tell the cause.
    EXPECT_EQ(error.error_code(), ENOENT);
  }
}

// A device or a FIFO is no filter file; a FIFO without a writer is not
// waited for.
TEST(BloomFilter, DevicesAndFifosAreNoFilters) {
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never reaches
  // an end, so a mistake here would show up as a hang and not just as a wrong code.
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    for (const auto mode : {CBloomFilter::OpenMode::ReadOnly, CBloomFilter::OpenMode::ReadWrite}) {
      CBloomFilter filter;
      EXPECT_EQ(CodeOf([&] { filter.Open(path.c_str(), mode); }), BLOOM_UNKNOWN_FORMAT) << path;
    }
  }
}

// A filter loaded from one file and saved whole to another, as a file is
// replaced: the first file stays as it was.
TEST(BloomFilter, SaveAsWritesTheWholeFilterToAnotherFile) {
  TempDir dir;
  const std::string first = dir.File("first"), second = dir.File("second");
  MakeFilter(first, false, 100, true, {"abc"});
  // Holds both words from the start; the file written by SaveAs must match it byte for byte.
  MakeFilter(dir.File("both"), false, 100, true, {"abc", "other"});
  const Bytes before = ReadFile(first);

  CBloomFilter unloaded;
  unloaded.Open(first.c_str(), CBloomFilter::OpenMode::ReadOnly);
  // Without Load there is no array to write out. The descriptor is created before SaveAs runs, so
  // `second` already exists, empty, when the call is refused.
  EXPECT_EQ(CodeOf([&] { unloaded.SaveAs(FileDescriptor::CreateTruncated(second.c_str())); }),
            BLOOM_ILLEGAL_OPERATION);
  EXPECT_TRUE(Check(unloaded, "abc"));  // still reads its own file

  CBloomFilter filter;
  filter.Open(first.c_str(), CBloomFilter::OpenMode::ReadOnly);
  filter.Load();
  // Allowed although the file was opened read-only, since only the array changes. After SaveAs,
  // Close must not try to write that change to the first file.
  Insert(filter, "other");
  filter.SaveAs(FileDescriptor::CreateTruncated(second.c_str()));
  filter.Close();
  EXPECT_EQ(ReadFile(first), before);
  EXPECT_EQ(ReadFile(second), ReadFile(dir.File("both")));
}

// Own version 1.1 files are only read: their hash count byte is also the
// first byte of the bit array, and writing one would put a 29-byte header in
// front of an array that starts at offset 12.
TEST(BloomFilter, VersionOneOneIsReadOnly) {
  TempDir dir;
  // Same positions as a compatible filter of the same m: SHA-1, 5 words.
  MakeFilter(dir.File("compatible"), true, 100, true, {"abc"});
  Bytes file = ReadFile(dir.File("compatible"));
  // Byte 0 is about to be overwritten with the hash count, so it must hold no bit of the word. The
  // worked example puts "abc" into bytes 4, 174, 212, 326 and 343.
  ASSERT_EQ(file[12], 0);  // "abc" sets nothing in array byte 0
  const Bytes header = OwnHeader(BLOOM_VERSION_1_1, 2900, 5);
  // Takes just 12 bytes of the longer own header, the part in front of the array. The bit count
  // 2900 is the one a compatible filter gets for 100 elements, so the positions agree.
  std::copy(header.begin(), header.begin() + 12, file.begin());
  file[12] = 5;  // the hash count, read as array byte 0
  const std::string path = dir.File("v11");
  WriteFile(path, file);

  CBloomFilter filter;
  // Opened for writing, so that the refusals below come from the version and not from the open
  // mode.
  filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadWrite);
  EXPECT_TRUE(Check(filter, "abc"));
  EXPECT_EQ(CodeOf([&] { Insert(filter, "other"); }), BLOOM_ILLEGAL_OPERATION);
  EXPECT_EQ(CodeOf([&] { filter.Allocate(10, false); }), BLOOM_ILLEGAL_OPERATION);
  filter.Load();
  EXPECT_TRUE(Check(filter, "abc"));
  EXPECT_EQ(filter.GetByte(0), 5);
  // Refused on the loaded array too; otherwise a changed array would be waiting for Close.
  EXPECT_EQ(CodeOf([&] { Insert(filter, "other"); }), BLOOM_ILLEGAL_OPERATION);
  EXPECT_EQ(CodeOf([&] { filter.Save(); }), BLOOM_ILLEGAL_OPERATION);
  filter.Close();
  EXPECT_EQ(ReadFile(path), file);
}

// Another process may shorten the file while it is open.
TEST(BloomFilter, FileShortenedWhileOpenIsCorrupted) {
  TempDir dir;
  const std::string path = dir.File("shortened");
  MakeFilter(path, false, 100, true, {"abc"});
  CBloomFilter onDisk, loaded;
  onDisk.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly);
  loaded.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly);
  loaded.Load();
  // Cuts the file from 149 to 39 bytes while both filters hold it open.
  ASSERT_EQ(truncate(path.c_str(), 29 + 10), 0);                      // array bytes 0 to 9 remain
  EXPECT_EQ(CodeOf([&] { Check(onDisk, "abc"); }), BLOOM_CORRUPTED);  // byte 32 is gone
  // Index 119 is still valid by the header, so this is a damaged file and not a bad subscript.
  EXPECT_EQ(CodeOf([&] { onDisk.GetByte(119); }), BLOOM_CORRUPTED);
  EXPECT_EQ(onDisk.GetByte(4), 0x01);
  // Load took the whole array before the cut, so the file is no longer consulted.
  EXPECT_TRUE(Check(loaded, "abc"));
}

// Malformed files end in the error their fault calls for, never a crash or
// an unbounded read: opening, loading and an on-disk check of each.
TEST(BloomFilter, MalformedFiles) {
  const auto own = [](std::uint32_t bits, std::size_t arrayBytes, std::uint8_t k = 7,
                      std::uint16_t version = BLOOM_VERSION) {
    return Concat(OwnHeader(version, bits, k), Bytes(arrayBytes, 0));
  };
  const auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
  // 959 bits take 120 bytes, and Load insists on exactly that many: 119 and 121 both fail. An
  // on-disk check reads just the bytes it needs and may still succeed. A bit count of 0 still
  // calls for one byte, but gives a lookup nothing to work on. A count of 0xFFFFFFFF would call
  // for 512 MiB, which the three bytes present must disprove.
  const struct {
    const char* name;
    Bytes file;
    int open;
    int load = kOk, check = kOk;  // when it opens
  } cases[] = {
      {"empty file", {}, BLOOM_UNKNOWN_FORMAT},
      {"four bytes", text("bloo"), BLOOM_UNKNOWN_FORMAT},
      {"bare own signature", text("bloom"), BLOOM_UNSUPPORTED_VERSION},
      {"mixed-case own signature", Concat(text("Bloom"), Bytes(124, 0)), BLOOM_UNKNOWN_FORMAT},
      {"mixed-case compatible signature", Concat(text("BrNBF101"), Bytes(4, 0)),
       BLOOM_UNKNOWN_FORMAT},
      {"version 3.0", own(959, 120, 7, 0x0300), BLOOM_UNSUPPORTED_VERSION},
      {"version 0x0002", own(959, 120, 7, 0x0002), BLOOM_UNSUPPORTED_VERSION},
      {"hash count 255", own(959, 120, 255), BLOOM_HASH_DIGESTSIZE},
      {"version 1.1 hash count 6", Concat(own(959, 0, 6, BLOOM_VERSION_1_1), Bytes(91, 0)),
       BLOOM_COMPATIBLE_DIGESTSIZE},
      {"one byte short", own(959, 119), kOk, BLOOM_CORRUPTED, kOk},
      {"one byte long", own(959, 121), kOk, BLOOM_CORRUPTED, kOk},
      {"m = 0 header only", own(0, 0), kOk, BLOOM_CORRUPTED, BLOOM_NOT_LOADED},
      {"m = 0 with its byte", own(0, 1), kOk, kOk, BLOOM_NOT_LOADED},
      {"huge m, tiny file", own(0xFFFFFFFF, 3), kOk, BLOOM_CORRUPTED, BLOOM_CORRUPTED},
      {"hash count 0", own(959, 120, 0), kOk, kOk, kOk},
      {"compatible header only", CompatibleHeader(2900), kOk, BLOOM_CORRUPTED, BLOOM_CORRUPTED},
      {"compatible signature only", text("BRNBF101"), kOk, BLOOM_CORRUPTED, BLOOM_NOT_LOADED},
  };
  TempDir dir;
  const std::string path = dir.File("malformed");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.file);
    CBloomFilter onDisk;
    ASSERT_EQ(CodeOf([&] { onDisk.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly); }), c.open);
    if (c.open != kOk) continue;
    // CodeOf looks at exceptions alone, so kOk means the lookup finished, whatever it answered.
    EXPECT_EQ(CodeOf([&] { Check(onDisk, "abc"); }), c.check);
    // A separate filter, so that the check above runs without a loaded array.
    CBloomFilter loaded;
    loaded.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly);
    EXPECT_EQ(CodeOf([&] { loaded.Load(); }), c.load);
  }
}

// With no hash functions every word answers "may be present".
TEST(BloomFilter, ZeroHashCountFindsEverything) {
  TempDir dir;
  const std::string path = dir.File("k0");
  // The array is all zeroes, so a single hash function would be enough to answer no.
  WriteFile(path, Concat(OwnHeader(BLOOM_VERSION, 959, 0), Bytes(120, 0)));
  CBloomFilter filter;
  filter.Open(path.c_str(), CBloomFilter::OpenMode::ReadOnly);
  EXPECT_TRUE(Check(filter, "anything"));
  EXPECT_TRUE(Check(filter, ""));
}

}  // namespace
