// mossel's hash-set filters: the corpus's lines, the ordering of key
// prefixes in bounded memory, and the command line from input to lookup.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <boost/format.hpp>

#include "common/filter/hash_set_filter.h"
#include "mossel/hash_lines.h"
#include "mossel/sorted_prefixes.h"
#include "tests/filter/damaged_hash_sets.h"
#include "tests/helpers/files.h"
#include "tests/mossel/mossel_run.h"

namespace {

// SHA-1 of the passwords, from the standard's own tools.
constexpr const char* kPassword = "5B471832015FA1C0345C6DCA049587F81D97175B";  // password
constexpr const char* k123456 = "7C4A8D09CA3762AF61E59520943DC26494F8941B";    // 123456
constexpr const char* kQwerty = "B1B3773A05C0ED0176787A4F1574FF0075F7521E";    // qwerty
constexpr const char* kNtlmPassword = "88710D362516B0F75D6E48043025A8D9";      // password

// Both callers pass hash constants made of hex digits, so tolower is never given a negative char.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), ::tolower);
  return text;
}

// parse_hash_line reports through its return value: nullptr means the line is sound and `line` has
// been filled, otherwise it returns the text of the reason. Rows with a reason check only that
// text, and the others check each parsed field.
TEST(HashLines, SoundAndMalformedLines) {
  struct Case {
    std::string text;
    // The leading digits that a range file's name supplies for each of its lines. It is empty for
    // an ordinary list, where a line must carry the whole hash.
    std::string range;
    const char* problem;  // the start of the reason, or nullptr
    // Rows that expect a problem leave this field and the ones below at their defaults, because
    // the loop moves on before comparing them.
    KeyKind kind = KeyKind::Sha1;
    // The first 16 hex digits of the hash as a number. In a range file they span both parts:
    // "5BAA6" from the name and "1E4C9B93F3F" from the line give 0x5BAA61E4C9B93F3F.
    std::uint64_t prefix = 0;
    // Tells a line without a count from a line whose count is 0, since `count` is 0 in both.
    bool counted = false;
    std::uint64_t count = 0;
  };
  // The two longest counts sit on either side of the 64-bit limit: 18446744073709551615 is 2^64 -
  // 1 and is accepted, and one more must be refused rather than wrap to 0.
  const Case cases[] = {
      {std::string(kPassword) + ":3861493\r", "", nullptr, KeyKind::Sha1, 0x5BAA61E4C9B93F3F, true,
       3861493},
      {Lower(kPassword), "", nullptr, KeyKind::Sha1, 0x5BAA61E4C9B93F3F, false, 0},
      {std::string(kNtlmPassword) + ":1", "", nullptr, KeyKind::Ntlm, 0x8846F7EAEE8FB117, true, 1},
      {std::string(kPassword + 5) + ":2", "5BAA6", nullptr, KeyKind::Sha1, 0x5BAA61E4C9B93F3F, true,
       2},
      {std::string(kPassword) + ":18446744073709551615", "", nullptr, KeyKind::Sha1,
       0x5BAA61E4C9B93F3F, true, UINT64_MAX},
      {std::string(kPassword) + ":18446744073709551616", "", "the count does not fit"},
      {std::string(kPassword) + ":", "", "the hash is followed"},
      {std::string(kPassword) + " 3", "", "the hash is followed"},
      {std::string(kPassword) + ":3x", "", "the count is no"},
      {std::string(kPassword + 1), "", "not a hash"},
      {std::string(kPassword + 5), "", "not a hash"},  // 35 digits outside a range file
      {"password", "", "not a hash"},
  };
  for (const Case& c : cases) {
    HashLine line{};
    const char* problem = parse_hash_line(c.text, c.range, line);
    if (c.problem != nullptr) {
      // This has to stop the test on failure, because the next line builds a std::string from the
      // pointer and a null one would be undefined behaviour.
      ASSERT_NE(problem, nullptr) << c.text;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The rest of the reason may be reworded without breaking it.
      EXPECT_EQ(std::string(problem).rfind(c.problem, 0), 0u) << problem;
      continue;
    }
    // The message after << is evaluated only when the assertion fails, and then `problem` is not
    // null.
    ASSERT_EQ(problem, nullptr) << c.text << ": " << problem;
    EXPECT_EQ(line.kind, c.kind) << c.text;
    EXPECT_EQ(line.prefix, c.prefix) << c.text;
    EXPECT_EQ(line.counted, c.counted) << c.text;
    EXPECT_EQ(line.count, c.count) << c.text;
  }
  // A range name is five hex digits in either case, with or without ".txt", and the digits come
  // back in the case they were written. Other names give an empty string.
  EXPECT_EQ(range_prefix_of("5BAA6.txt"), "5BAA6");
  EXPECT_EQ(range_prefix_of("5baa6"), "5baa6");
  EXPECT_EQ(range_prefix_of("5BAA6X.txt"), "");
  EXPECT_EQ(range_prefix_of("hashes.txt"), "");
}

// Sorted input stays one run; input out of order goes through the buckets,
// spilled to scratch files; both give the distinct prefixes in order.
TEST(SortedPrefixesTest, AscendingDistinctWhateverTheOrder) {
  TempDir dir;
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::vector<std::uint64_t> values(300'000);
  // About half the values are shifted down to 24 bits. Their upper bytes are all zero, so the
  // values are spread very unevenly over the first byte.
  for (std::uint64_t& value : values) value = random() >> (random() % 2 ? 0 : 40);
  values.insert(values.end(), values.begin(), values.begin() + 1000);  // repeats
  std::vector<std::uint64_t> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::uint64_t> expected = sorted;
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());

  // The sorted input still contains its repeats, so equal neighbours must not count as out of
  // order.
  for (const bool in_order : {true, false}) {
    ScratchFiles scratch({dir.Path()});
    // The 301,000 values of 8 bytes take about 2.4 MB, against a budget of 1 MiB.
    SortedPrefixes prefixes(scratch, 1 << 20);  // far less than the input
    for (const std::uint64_t value : in_order ? sorted : values) prefixes.Add(value);
    // Finish ends the adding and returns the number of distinct values, not the number added. It
    // comes before CameSorted and Read here.
    EXPECT_EQ(prefixes.Finish(), expected.size());
    EXPECT_EQ(prefixes.CameSorted(), in_order);
    std::vector<std::uint64_t> got;
    // Read delivers the result in blocks. Appending them as they arrive also checks the order from
    // one block to the next.
    prefixes.Read([&](const std::uint64_t* block, std::size_t count) {
      got.insert(got.end(), block, block + count);
    });
    EXPECT_EQ(got, expected) << "in order: " << in_order;
  }
}

// Runs `work` in a child process whose address space may grow by no more
// than `headroom` bytes; returns the child's exit status.
int RunWithAddressHeadroom(std::size_t headroom, const std::function<int()>& work) {
  // The limit is set in a child because it would otherwise stay on the test program and squeeze
  // the tests that follow. Expectations that fail in the child would not be counted by the parent,
  // so `work` reports by its exit status alone.
  const pid_t child = fork();
  if (child == 0) {
    long pages = 0;
    // The first field of statm is the total size of the address space, in pages.
    std::ifstream("/proc/self/statm") >> pages;
    // RLIMIT_AS bounds the whole address space, not its growth, so what is mapped already is added
    // to the headroom.
    const rlimit limit{static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + headroom,
                       RLIM_INFINITY};
    // This value survives only if setrlimit fails, which keeps a limit that was never set from
    // passing as success.
    int status = 3;
    try {
      if (setrlimit(RLIMIT_AS, &limit) == 0) status = work();
    } catch (const std::bad_alloc&) {
      status = 2;
    } catch (...) {
      status = 4;
    }
    // _exit ends the child here without running the test's remaining code, its copy of the
    // parent's destructors, such as that of TempDir, or a second flush of inherited stdio buffers.
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal gives 128 plus the signal's number, as in a shell: 137 for SIGKILL,
  // which is 9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Three million distinct prefixes out of order, all of one first byte: one
// bucket of 24 MB, sorted in 16 MiB of address space beside a 4 MiB budget.
TEST(SortedPrefixesTest, OneLargeBucketIsSortedInBoundedMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit";
#endif
  TempDir dir;
  constexpr std::uint64_t kCount = 3'000'000;
  // The scratch files and the sorter are made inside the lambda, so they are destroyed when it
  // returns, before the child reaches _exit.
  const int status = RunWithAddressHeadroom(16 << 20, [&] {
    ScratchFiles scratch({dir.Path()});
    SortedPrefixes prefixes(scratch, 4 << 20);
    // An odd multiplier permutes the low 56 bits: distinct, out of order.
    const auto value = [](std::uint64_t i) {
      // The mask clears the top byte and 0xAB replaces it, which sends every value to the same
      // bucket.
      return 0xAB00'0000'0000'0000 | ((i * 0x9E37'79B9'7F4A'7C15) & 0x00FF'FFFF'FFFF'FFFF);
    };
    for (std::uint64_t i = 0; i < kCount; ++i) {
      prefixes.Add(value(i));
      // i / 2 is never above i, so this value has already been added: i = 1000 repeats value(500).
      // The distinct count therefore stays at kCount.
      if (i % 1000 == 0) prefixes.Add(value(i / 2));  // repeats
    }
    if (prefixes.Finish() != kCount) return 1;
    std::uint64_t seen = 0, last = 0;
    bool ascending = true;
    // `last` and `seen` live outside the callback, so the first value of a block is compared with
    // the last one of the block before. Requiring strictly greater values also catches repeats
    // that were kept.
    prefixes.Read([&](const std::uint64_t* block, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i, ++seen) {
        ascending = ascending && (seen == 0 || block[i] > last);
        last = block[i];
      }
    });
    return seen == kCount && ascending ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << "1: wrong order or count, 2: out of memory";
}

TEST(MosselHashSet, EveryInputFormFindsItsMembers) {
  TempDir dir;
  // One list with LF and CR LF, either case and no count; a folder of range
  // files; a plain word list.
  WriteText(dir, "list.txt",
            std::string(kPassword) + ":10\r\n\r\n" + Lower(k123456) + "\n\n" + kQwerty + ":1\r\n");
  // The file's name holds the first five digits of the hash and the line holds the other 35.
  WriteText(dir, "ranges/5BAA6.txt", std::string(kPassword + 5) + ":10\r\n");
  WriteText(dir, "ranges/B1B37.txt", std::string(kQwerty + 5) + ":1\r\n");
  WriteText(dir, "counted.txt",
            std::string(kPassword) + ":10\n" + k123456 + ":1\n" + kQwerty + ":2\n");
  WriteText(dir, "words.txt", "# comment\npassword\n123456\nqwerty\n");
  // "Password" differs from a member only in case and must not be found.
  const Args lookups = {"-w", "password", "-w", "123456", "-w", "qwerty", "-w", "Password"};
  const std::string all =
      "password : Found\n123456 : Found\nqwerty : Found\nPassword : Not found\n";
  const std::vector<std::pair<Args, std::string>> cases = {
      {{"-H", "{d}/list.txt"}, all},
      {{"--create-from-hashes", "{d}/ranges", "{d}/list.txt", "--fp", "1e-9"}, all},
      {{"-H", "{d}/words.txt", "--plain", "-s", "#"}, all},
      {{"-H", "{d}/words.txt", "--plain", "--key", "ntlm"}, all},
      {{"-H", "{d}/counted.txt", "--min-count", "3"},
       "password : Found\n123456 : Not found\nqwerty : Not found\nPassword : Not found\n"},
  };
  // Each round builds over the same set.hs, so the order of the cases matters: the checks after
  // the loop read the filter of the last one, where a minimum count of 3 keeps "password" (10) and
  // drops "123456" (1) and "qwerty" (2).
  for (const auto& [create, found] : cases) {
    Args args = create;
    args.insert(args.end(), {"-f", "{d}/set.hs", "-q"});
    const ProgramRun made = RunMossel(args, dir);
    ASSERT_EQ(made.exit_code, 0) << create[1] << made.err;
    Args check = lookups;
    check.insert(check.end(), {"-f", "{d}/set.hs"});
    EXPECT_EQ(RunMossel(check, dir).out, found) << create[1];
    check.push_back("-Om");
    EXPECT_EQ(RunMossel(check, dir).out, found) << create[1];
  }
  WriteText(dir, "check.txt", "password\nkelmotavu\n");
  // A word that is not in the filter, here the second one, does not make -c fail.
  const ProgramRun check_dict = RunMossel({"-c", "{d}/check.txt", "-f", "{d}/set.hs", "-q"}, dir);
  EXPECT_EQ(check_dict.exit_code, 0);

  const ProgramRun info = RunMossel({"-i", "-f", "{d}/set.hs"}, dir);
  // The single entry still takes a full page: 8200 bytes are the page of 4096, the index of 8 and
  // 4096 more, and 8200 * 8 gives the 65600 bits per entry.
  EXPECT_EQ(info.out, InDir("Hash-set filter {d}/set.hs has header:\nVersion: 3.02\nKey: SHA-1\n"
                            "Entries: 1\nSize: 8200 bytes (65600.00 bits per entry)\n"
                            "Pages: 1 of 4096 bytes, index of 8 bytes\nMinimum count: 3\n"
                            "False-positive target: 1e-06\n"
                            "False positive rate: 8e-07 (designed)\n",
                            dir));
}

TEST(MosselHashSet, BadInputIsReportedAndLeavesTheFilterAlone) {
  TempDir dir;
  WriteText(dir, "good.txt", std::string(kPassword) + ":1\n");
  ASSERT_EQ(RunMossel({"-H", "{d}/good.txt", "-f", "{d}/set.hs", "-q"}, dir).exit_code, 0);
  // Every failing command below must leave exactly these bytes in place.
  const std::string before = ReadText(dir.File("set.hs"));

  std::string few = std::string(kPassword) + ":1\n";
  for (int i = 0; i < 10; ++i) few += "not a hash\n";
  WriteText(dir, "few.txt", few);
  WriteText(dir, "many.txt", few + "still not\n");
  WriteText(dir, "mixed.txt", std::string(kPassword) + "\n" + kNtlmPassword + "\n");
  WriteText(dir, "uncounted.txt", std::string(kPassword) + "\n");

  // Ten malformed lines are reported and left out.
  const ProgramRun tolerated = RunMossel({"-H", "{d}/few.txt", "-f", "{d}/few.hs", "-q"}, dir);
  EXPECT_EQ(tolerated.exit_code, 0);
  EXPECT_NE(tolerated.err.find(InDir("{d}/few.txt:11: not a hash", dir)), std::string::npos)
      << tolerated.err;

  WriteText(dir, "empty.txt", "");
  std::filesystem::create_directories(dir.File("no-ranges"));
  WriteText(dir, "nested/inner/5BAA6.txt", std::string(kPassword + 5) + ":10\n");
  std::string junk;
  // Ten malformed lines are still tolerated, so this build fails for having no entry and not for
  // its bad lines.
  for (int i = 0; i < 10; ++i) junk += "junk\n";
  WriteText(dir, "junk.txt", junk);
  // One more sorted hash than the smallest rate allows, then a fault that
  // only a reading of the whole input would meet.
  std::string sorted;
  // The loop makes 7378 hashes, one above the limit of 7377. Each is 8 ascending hex digits and 32
  // zeros, 40 digits in all, and starting from i + 1 keeps them distinct and sorted.
  for (int i = 0; i <= 7377; ++i) sorted += (boost::format("%08X%032d\n") % (i + 1) % 0).str();
  // The eleven malformed lines at the end would give a different message, so seeing the rate's
  // message shows that the build stopped before reaching them.
  WriteText(dir, "too-many.txt", sorted + few + "still not\n");

  struct Case {
    Args args;
    std::string message;
    // Faults met while running exit with 4, and option values that are refused exit with 2.
    int exit_code = 4;
    std::string filter = "{d}/set.hs";
  };
  const Case cases[] = {
      {{"-H", "{d}/many.txt"}, "many.txt:12: not a hash"},
      {{"-H", "{d}/mixed.txt"}, "mixed.txt:2: an NTLM hash among SHA-1 hashes"},
      {{"-H", "{d}/good.txt", "--key", "ntlm"}, "good.txt:1: a SHA-1 hash among the NTLM hashes"},
      {{"-H", "{d}/uncounted.txt", "--min-count", "2"}, "uncounted.txt:1: no count"},
      {{"-H", "{d}/good.txt", "--plain", "--min-count", "2"}, "Word lists have no counts"},
      {{"-H", "{d}/missing.txt"}, "Win32 Error: No such file or directory"},
      {{"-H", "{d}/good.txt", "--key", "md5"}, "Invalid key kind 'md5'"},
      {{"-W", "word"}, "A hash-set filter is rebuilt, not updated"},
      // Builds that would keep no entry.
      {{"-H", "{d}/empty.txt"}, "No entry was kept from {d}/empty.txt (0 lines read)"},
      {{"-H", "{d}/junk.txt"}, "No entry was kept from {d}/junk.txt (10 lines read, 10 malformed)"},
      {{"-H", "{d}/good.txt", "--min-count", "2"}, "none seen 2 times or more"},
      {{"-H", "{d}/no-ranges"}, "{d}/no-ranges: the folder holds no range files"},
      {{"-H", "{d}/nested"}, "holds no range files (the folders in it are not read)"},
      // Values no build can use.
      {{"-H", "{d}/good.txt", "--min-count=-1"}, "for option '--min-count' is invalid", 2},
      {{"-H", "{d}/good.txt", "--min-count", "some"}, "for option '--min-count' is invalid", 2},
      {{"-H", "{d}/good.txt", "--fp=-1e-6"}, "for option '--fp' is invalid", 2},
      {{"-H", "{d}/good.txt", "--fp", "0.5"}, "a rate from 1e-15 to 0.25", 2},
      {{"-H", "{d}/good.txt", "--fp", "rare"}, "for option '--fp' is invalid", 2},
      // Found before the input's fault is reached.
      {{"-H", "{d}/many.txt"},
       "Cannot write {d}/none/set.hs: the folder {d}/none does not exist",
       4,
       "{d}/none/set.hs"},
      {{"-H", "{d}/too-many.txt", "--fp", "1e-15"},
       "The false-positive rate 1e-15 allows at most 7377 distinct keys"},
  };
  for (const Case& c : cases) {
    Args args = c.args;
    args.insert(args.end(), {"-f", c.filter});
    const ProgramRun run = RunMossel(args, dir);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.message;
    EXPECT_NE(run.err.find(InDir(c.message, dir)), std::string::npos) << run.err;
    // This compares set.hs even for the case that names another output path.
    EXPECT_EQ(ReadText(dir.File("set.hs")), before) << c.message;
  }
  const ProgramRun without = RunMossel({"--fp", "1e-9", "-i", "-f", "{d}/set.hs"}, dir);
  EXPECT_NE(without.err.find("Option 'fp' requires option 'create-from-hashes'"),
            std::string::npos);
}

// A damaged or forged filter fails every command that reads it, -i
// included, which reads every page; a filter of the earlier version still
// answers, with a note that it cannot detect damage.
TEST(MosselHashSet, DamagedFilterFailsEveryCommand) {
  TempDir dir;
  WriteText(dir, "words.txt", std::string(kDamagedWord) + "\n");
  const std::vector<Args> commands = {
      {"-i"}, {"-w", kDamagedWord}, {"-w", kDamagedWord, "-Om"}, {"-c", "{d}/words.txt"}};
  for (const HashSetFault& fault : kHashSetFaults) {
    WriteFaultyFilter(dir.File("set.hs"), fault);
    // The arguments are taken by copy because they are extended below, and `commands` is used
    // again for the next fault.
    for (Args args : commands) {
      args.insert(args.end(), {"-f", "{d}/set.hs", "-q"});
      if (args[0] == "-i") args.pop_back();  // -i -q says nothing at all
      const ProgramRun run = RunMossel(args, dir);
      EXPECT_EQ(run.exit_code, 4) << fault.what << " " << args[0];
      EXPECT_NE(run.err.find("Bloom Exception: Bloom filter corrupted"), std::string::npos)
          << fault.what << " " << args[0] << ": " << run.err;
    }
  }

  WriteEarlierVersionFilter(dir.File("old.hs"));
  const std::string note = InDir("mossel: {d}/old.hs: ", dir) + HASH_SET_UNCHECKED_NOTE + "\n";
  const ProgramRun info = RunMossel({"-i", "-f", "{d}/old.hs"}, dir);
  EXPECT_EQ(info.exit_code, 0) << info.err;
  EXPECT_NE(info.out.find("Version: 3.00\n"), std::string::npos) << info.out;
  // Comparing the whole of the error output, rather than searching it, also catches a note printed
  // twice or any other message beside it.
  EXPECT_EQ(info.err, note);
  const ProgramRun found = RunMossel({"-w", "qwerty", "-f", "{d}/old.hs"}, dir);
  EXPECT_EQ(found.out, "qwerty : Found\n");
  EXPECT_EQ(found.err, note);
}

}  // namespace
