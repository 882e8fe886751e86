// Runs the built mossel program through a table of command lines and checks
// its standard output, its error stream and its exit code.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/helpers/files.h"
#include "tests/helpers/test_names.h"
#include "tests/mossel/mossel_run.h"

// Drives mossel as a separate process and judges it by its output, its exit code and the files it
// leaves. A row of kCases goes through one parameterized test, which writes the row's files, makes
// its preparing runs, starts the run under test and compares the results once WithHeader and InDir
// have filled in the markers. The MosselRuns tests hold what a row cannot express, such as filter
// bytes compared between runs or texts matched in part. Each test has its own TempDir, so none
// relies on files of another.
extern char** environ;

namespace {

using namespace std::string_literals;

// Both ends are included: Lines(1, 50) goes from "w1" to "w50" and so holds the "w37" that one
// case inserts.
std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "w" + std::to_string(i) + "\n";
  return text;
}

// The progress texts in the table follow from these 28 bytes. The four padded lines end at bytes
// 6, 12, 18 and 24, which gives 21, 42, 64 and 85%. The blank line ends at byte 25 but shows no
// 89%. The repeated "a" moves the percentage, yet counts once among the loaded words.
const std::string kAbcDictionary = "  b  \n  a  \n  a  \n  c  \n\n#x\n";

// An own-format filter for 100 elements whose bit array lacks its last byte:
// only loading the array finds that out.
const std::string kCutShortFilter =
    "bloom\0\2\xbf\3\0\0\7\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s + std::string(119, '\0');

// One row of the table. Output is compared whole, so a row spells out each progress step with its
// carriage return.
struct Case {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  // Only their exit codes are checked. Order counts: a filter has to be created with -N or -E
  // before -W can add a word to it.
  std::vector<Args> before;                                // runs that must succeed first
  // "{d}" is expanded by RunMossel; a file of the scratch folder has to be named with it, or
  // mossel gets the bare name.
  Args args;
  // May hold "{header}" too, as the version case does, and "{d}" where mossel prints a path.
  std::string out;
  std::string err;  // after "{header}" is replaced by the version header
  // 0 is success, even when -w does not find a word; 1 is a dictionary check that found nothing; 4
  // is a reported failure.
  int exit_code;
};

// Replaces the first marker only, so an expected text may hold one at most; text without a marker
// comes back unchanged. For "{header}Options error" the marker is found at 0, and the rest is
// taken from position 8 on.
std::string WithHeader(const std::string& text) {
  const std::string marker = "{header}";
  const std::size_t at = text.find(marker);
  return at == std::string::npos
             ? text
             : text.substr(0, at) + kVersionHeader + text.substr(at + marker.size());
}

// What -i prints for a filter made with "-N 100": 959 bits round up to 120 bytes. Several rows
// copy this string while kCases is initialized, which works because objects in one source file are
// initialized in order of definition.
const std::string kInfo100 =
    "Bloom filter {d}/f.blf has header:\nVersion: 2.00\nSize: 959 bits (120 bytes)\n"
    "Hash functions: 7\nFilling: 0.000%\nFalse positive rate: 0.000%\n";

// clang-format off
const Case kCases[] = {
    // Option checks, in the order they run.
    {"only quiet", {}, {}, {"-q"}, "", "", 0},
    {"only a filter", {}, {}, {"-f", "f"}, "", "", 0},
    {"conflict check-word and info", {}, {}, {"-i", "-w", "x", "-f", "f"}, "",
     "{header}Options error: Conflicting options 'check-word' and 'info'.\n", 4},
    {"first conflict in order", {}, {}, {"-w", "x", "-W", "y", "-N", "5", "-f", "f"}, "",
     "{header}Options error: Conflicting options 'check-word' and 'insert-word'.\n", 4},
    {"conflict of the last pair", {}, {}, {"-c", "d", "-i", "-f", "f"}, "",
     "{header}Options error: Conflicting options 'check-dict' and 'info'.\n", 4},
    {"count-in-dict needs a filter", {}, {}, {"-a", "d.txt"}, "",
     "{header}Options error: Option 'count-in-dict' requires option 'filter'.\n", 4},
    {"filter check comes before version", {}, {}, {"-v", "-i"}, "",
     "{header}Options error: Option 'info' requires option 'filter'.\n", 4},
    {"bad optimize value", {}, {}, {"-O", "x", "-i", "-f", "f"}, "",
     "{header}Options error: Invalid Argument In 'Optimize' option\n", 4},
    {"empty skip value", {}, {}, {"-s", "", "-a", "d", "-f", "f"}, "",
     "{header}Options error: the argument for option '--skip' is invalid\n", 4},
    {"positional argument", {}, {}, {"-w", "a", "b", "-f", "f"}, "",
     "{header}Options error: too many positional options have been specified on the command line\n",
     4},

    // Version and the test-exception trigger.
    {"version wins over the commands", {}, {}, {"-v", "-i", "-f", "f"},
     "{header}Original mode:\nProbability of a false positive = 1%\nHash algorithm: SHA-256\n"
     "Hash functions = 7\nCompatible mode:\nProbability of a false positive = 0.01%\n"
     "Hash algorithm: SHA-1\nHash functions = 5\n",
     "", 0},
    {"C++ exception", {}, {}, {"-T", "c"}, "", "{header}C++ Exception: Test C++ Exception\n", 4},
    {"other trigger", {}, {}, {"-T", "x"}, "", "{header}Unhandled exception was caught\n", 4},
    {"empty trigger", {}, {}, {"-T", ""}, "", "{header}Unhandled exception was caught\n", 4},
    {"a command stops the trigger", {}, {{"-N", "100", "-f", "{d}/f.blf"}},
     {"-T", "c", "-i", "-f", "{d}/f.blf"}, kInfo100, "", 0},
    {"a command stops the help", {}, {{"-N", "100", "-f", "{d}/f.blf"}},
     {"-h", "-i", "-f", "{d}/f.blf"}, kInfo100, "", 0},

    // Filter commands.
    {"info of a new empty filter", {}, {{"-N", "100", "-f", "{d}/f.blf"}}, {"-i", "-f", "{d}/f.blf"},
     kInfo100, "", 0},
    {"info on disk", {}, {{"-N", "100", "-f", "{d}/f.blf", "-1"}},
     {"-i", "-Od", "-f", "{d}/f.blf"},
     "Bloom filter {d}/f.blf has header:\nVersion: 1.01\nSize: 2900 bits (363 bytes)\n"
     "Hash functions: 5\nFilling: 0.000%\nFalse positive rate: 0.000%\n",
     "", 0},
    {"missing filter", {}, {}, {"-i", "-f", "{d}/missing.blf"}, "",
     "{header}Win32 Error: No such file or directory\n\n", 4},
    {"quiet info of a missing filter", {}, {}, {"-i", "-q", "-f", "{d}/missing.blf"}, "", "", 0},
    {"words looked up in order", {}, {{"-N", "10", "-f", "{d}/f.blf"}, {"-W", "a", "-f", "{d}/f.blf"}},
     {"-w", "a", "-w", "b", "-f", "{d}/f.blf"}, "a : Found\nb : Not found\n", "", 0},
    {"check-word on a header-only filter", {}, {{"-N", "0", "-f", "{d}/f.blf"}},
     {"-w", "a", "-f", "{d}/f.blf"}, "", "{header}Bloom Exception: Filter not loaded into memory\n",
     4},
    {"cut-short filter", {{"short.blf", kCutShortFilter}}, {}, {"-i", "-f", "{d}/short.blf"}, "", "{header}Bloom Exception: Bloom filter corrupted\n", 4},
    {"not a filter", {{"text.blf", "hello, world\n"}}, {}, {"-w", "a", "-f", "{d}/text.blf"}, "",
     "{header}Bloom Exception: Unknown filter format\n", 4},
    {"negative element count", {}, {}, {"-N", "-5", "-f", "{d}/f.blf"}, "",
     "{header}Invalid Argument Exception: The number of elements must not be negative: -5\n", 4},
    {"filter that is a device", {}, {}, {"-i", "-f", "/dev/zero"}, "",
     "{header}Bloom Exception: Unknown filter format\n", 4},
    {"new filter over a device", {}, {}, {"-N", "10", "-f", "/dev/null"}, "",
     "{header}Runtime Error Exception: /dev/null is not a regular file\n", 4},
    {"element count beyond the format", {}, {}, {"-N", "447721002", "-f", "{d}/f.blf"}, "",
     "{header}Invalid Argument Exception: Too many elements for the own filter format: 447721002 "
     "(at most 447721001)\n",
     4},

    // Dictionary commands.
    {"dictionary with skip character", {{"d.txt", kAbcDictionary}},
     {{"-E", "{d}/d.txt", "-f", "{d}/f.blf", "-q"}}, {"-c", "{d}/d.txt", "-f", "{d}/f.blf", "-s", "#"},
     "Analizing dictionary...\nLoading words... 21% done\rLoading words... 42% done\r"
     "Loading words... 64% done\rLoading words... 85% done\rSkipping: #x\n\n3 words were loaded\n"
     "a : Found\nb : Found\nc : Found\n",
     "", 0},
    {"dictionary without skip character", {{"d.txt", kAbcDictionary}},
     {{"-E", "{d}/d.txt", "-f", "{d}/f.blf", "-s", "#", "-q"}}, {"-c", "{d}/d.txt", "-f", "{d}/f.blf"},
     "Analizing dictionary...\nLoading words... 21% done\rLoading words... 42% done\r"
     "Loading words... 64% done\rLoading words... 85% done\rLoading words... 100% done\r\n"
     "4 words were loaded\n#x : Not found\na : Found\nb : Found\nc : Found\n",
     "", 0},
    {"create-from-dict progress", {{"d.txt", "b\na\n"}}, {}, {"-E", "{d}/d.txt", "-f", "{d}/f.blf"},
     "Analizing dictionary...\nLoading words... 50% done\rLoading words... 100% done\r\n"
     "2 words were loaded\nFilling filter... 50% done\rFilling filter... 100% done\r\n",
     "", 0},
    {"count of 1000 words", {{"d.txt", Lines(1, 1000)}}, {}, {"-a", "{d}/d.txt", "-f", "x", "-q"},
     "1000 1200\n", "", 0},
    {"compatible count of 1000 words", {{"d.txt", Lines(1, 1000)}}, {},
     {"-a", "{d}/d.txt", "-f", "x", "-q", "-1"}, "1000 3623\n", "", 0},
    {"count of an empty dictionary", {{"d.txt", ""}}, {}, {"-a", "{d}/d.txt", "-f", "x"},
     "Analizing dictionary...\n\n0 words were loaded\nFound 0 words. Filter of 0 bytes needed\n", "",
     0},
    {"empty dictionary leaves a header only", {{"d.txt", "\n \n"}},
     {{"-E", "{d}/d.txt", "-f", "{d}/f.blf", "-q"}}, {"-i", "-f", "{d}/f.blf"}, "",
     "{header}Bloom Exception: Bloom filter corrupted\n", 4},
    {"quiet check-dict finds one word", {{"d.txt", Lines(1, 50)}},
     {{"-N", "100", "-f", "{d}/f.blf"}, {"-W", "w37", "-f", "{d}/f.blf"}},
     {"-c", "{d}/d.txt", "-f", "{d}/f.blf", "-q"}, "", "", 0},
    {"quiet check-dict finds none", {{"d.txt", Lines(1, 50)}}, {{"-N", "100", "-f", "{d}/f.blf"}},
     {"-c", "{d}/d.txt", "-f", "{d}/f.blf", "-q"}, "", "", 1},
    {"check-dict of an empty dictionary", {{"d.txt", ""}}, {{"-N", "100", "-f", "{d}/f.blf"}},
     {"-c", "{d}/d.txt", "-f", "{d}/f.blf", "-q"}, "", "", 1},
    {"NUL bytes, long lines, no final break",
     {{"d.txt", "a\0b\n"s + std::string(65536, 'L') + "\n\0skipped\nend"s}},
     {{"-E", "{d}/d.txt", "-f", "{d}/f.blf", "-q"}}, {"-c", "{d}/d.txt", "-f", "{d}/f.blf", "-q"},
     "", "", 0},
    // Every other word is looked up; the failure comes after them.
    {"words too long to be looked up",
     {{"d.txt", "a\n"s + std::string(65537, 'L') + "\nb\n" + std::string(5 << 20, 'M') + "\n"}},
     {{"-E", "{d}/d.txt", "-f", "{d}/f.blf", "-q"}}, {"-c", "{d}/d.txt", "-f", "{d}/f.blf"},
     "Analizing dictionary...\nLoading words... 0% done\rLoading words... 1% done\r"
     "Loading words... 100% done\r\n2 words were loaded\n"
     "a : Found\nb : Found\n",
     "{header}Runtime Error Exception: Lines of {d}/d.txt with a word longer than 65536 bytes "
     "were not looked up: 2, 4\n",
     4},
    {"missing dictionary, quiet", {}, {}, {"-c", "{d}/missing.txt", "-f", "{d}/f.blf", "-q"}, "",
     "{header}Win32 Error: No such file or directory\n\n", 4},
    {"dictionary that is a device", {}, {}, {"-E", "/dev/zero", "-f", "{d}/f.blf", "-q"}, "",
     "{header}Runtime Error Exception: /dev/zero is a device, not a file\n", 4},

    // Conversion to the console's character set.
    {"console character set", {}, {{"-N", "10", "-f", "{d}/f.blf"}, {"-W", "caf\xE9", "-f", "{d}/f.blf"}},
     {"-w", "caf\xE9", "-f", "{d}/f.blf"}, "caf\x82 : Found\n", "", 0},
};
// clang-format on

void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }

// Has no members: the row comes from GetParam, and the scratch folder is local to the test body,
// so rows cannot affect each other.
class MosselProgram : public ::testing::TestWithParam<Case> {};

TEST_P(MosselProgram, PrintsAndExitsAsExpected) {
  const Case& test = GetParam();
  TempDir dir;
  for (const auto& [name, content] : test.files) WriteText(dir, name, content);
  // Byte E9 in CP1252 and byte 82 in CP850 are the same letter, é, which is why the last row
  // passes "caf\xE9" and expects "caf\x82". The preparing runs get the same settings, so a word is
  // inserted and looked up under one conversion.
  const Args env = {"MOSSEL_ANSI_CHARSET=CP1252", "MOSSEL_OEM_CHARSET=CP850"};
  for (const Args& args : test.before) {
    const ProgramRun before = RunMossel(args, dir, env);
    // Stops the row here, since a result on top of a failed preparation would only mislead.
    ASSERT_EQ(before.exit_code, 0) << before.err;
  }
  const ProgramRun result = RunMossel(test.args, dir, env);
  EXPECT_EQ(result.out, InDir(WithHeader(test.out), dir));
  EXPECT_EQ(result.err, InDir(WithHeader(test.err), dir));
  EXPECT_EQ(result.exit_code, test.exit_code);
}

// Google Test wants unique test names made of letters, digits and underscores, while the case
// names hold spaces and commas; hence the name generator.
INSTANTIATE_TEST_SUITE_P(Cases, MosselProgram, ::testing::ValuesIn(kCases), ByParamName());

TEST(MosselRuns, HelpListsTheUsageGroupAndLongHelpBothGroups) {
  TempDir dir;
  // Running mossel without arguments has to give the same help as -h.
  for (const Args& args : {Args{}, Args{"-h"}}) {
    const ProgramRun help = RunMossel(args, dir);
    EXPECT_EQ(help.exit_code, 0);
    // rfind with position 0 can match only at the very start, so this tests for a prefix without
    // searching the whole text.
    EXPECT_EQ(help.out.rfind(kVersionHeader + "\nUsage:\n  -h [ --help ]", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Filename of filter (required with the most"), std::string::npos);
    EXPECT_EQ(help.out.find("Advanced options"), std::string::npos);
    EXPECT_NE(help.out.find("\n\nExit codes:\n  0  success\n"), std::string::npos) << help.out;
  }
  const ProgramRun long_help = RunMossel({"-H"}, dir);
  EXPECT_EQ(long_help.out.rfind(kVersionHeader + "\nUsage:\n", 0), 0u);
  EXPECT_NE(long_help.out.find("\n\nAdvanced options:\n  --long-help "), std::string::npos);
  EXPECT_NE(long_help.out.find("Test Exception: a,m,0,b,c,other"), std::string::npos);
  EXPECT_NE(long_help.out.find("  4  a failure, reported on standard error\n"), std::string::npos);
}

TEST(MosselRuns, EveryDictionaryWordIsFoundInEveryMode) {
  TempDir dir;
  WriteText(dir, "d.txt", "alpha\nbeta\ngamma\ndelta\n");
  // "gamma" stands before "delta" on purpose of the check: the expected lines follow the order of
  // the arguments, not the alphabet.
  const Args check = {"-w", "alpha", "-w", "beta", "-w", "gamma", "-w", "delta", "-f", "{d}/f.blf"};
  std::string reference;
  // Three ways to create times three ways to check make nine rounds; the empty string stands for
  // no -O option.
  for (const char* create_mode : {"-Od", "-Om", ""}) {
    for (const char* check_mode : {"-Od", "-Om", ""}) {
      SCOPED_TRACE(std::string(create_mode) + " " + check_mode);
      Args create = {"-E", "{d}/d.txt", "-f", "{d}/f.blf", "-q"};
      // An empty entry must not be pushed, as mossel would then receive an empty argument.
      if (*create_mode) create.push_back(create_mode);
      ASSERT_EQ(RunMossel(create, dir).exit_code, 0);
      Args args = check;
      if (*check_mode) args.push_back(check_mode);
      const ProgramRun result = RunMossel(args, dir);
      EXPECT_EQ(result.out, "alpha : Found\nbeta : Found\ngamma : Found\ndelta : Found\n");
      EXPECT_EQ(result.exit_code, 0);
    }
    // The file does not depend on where the array was filled.
    const std::string bytes = ReadText(dir.File("f.blf"));
    // The first creation mode supplies the reference; the other two are measured against it.
    if (reference.empty()) reference = bytes;
    EXPECT_EQ(bytes, reference);
  }
}

TEST(MosselRuns, FailuresLeaveAnExistingFilterAlone) {
  TempDir dir;
  ASSERT_EQ(RunMossel({"-N", "100", "-f", "{d}/f.blf"}, dir).exit_code, 0);
  // The word sets bits in the array, so a filter created afresh with the same size would differ
  // from the saved bytes.
  ASSERT_EQ(RunMossel({"-W", "kept", "-f", "{d}/f.blf"}, dir).exit_code, 0);
  const std::string before = ReadText(dir.File("f.blf"));
  // The last count is below the own format's limit of 447721001, so its refusal hangs on -1, whose
  // filters need more room: 2900 bits instead of 959 for 100 elements.
  for (const Args& args :
       {Args{"-E", "{d}/missing.txt", "-f", "{d}/f.blf"}, Args{"-N", "-1", "-f", "{d}/f.blf"},
        Args{"-N", "148224962", "-1", "-f", "{d}/f.blf"}}) {
    EXPECT_EQ(RunMossel(args, dir).exit_code, 4);
    EXPECT_EQ(ReadText(dir.File("f.blf")), before);
  }
  // On a new path, the refused count must not leave a file behind either.
  EXPECT_EQ(RunMossel({"-N", "-1", "-f", "{d}/new.blf"}, dir).exit_code, 4);
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.blf")));
}

// The cut-short filter serves as a probe: a command that loads the whole array fails on it, and
// one that touches single bits does not.
TEST(MosselRuns, WithoutOptimizeOnlyCommandsOnTheWholeArrayLoadIt) {
  TempDir dir;
  WriteText(dir, "d.txt", "a\n");
  const std::pair<Args, bool> cases[] = {
      // command, whether it loads the array
      {{"-w", "a", "-q"}, false},        {{"-W", "a"}, false},
      {{"-c", "{d}/d.txt", "-q"}, true}, {{"-i"}, true},
      {{"-Om", "-w", "a", "-q"}, true},  {{"-Od", "-c", "{d}/d.txt", "-q"}, false},
  };
  for (const auto& [command, loads] : cases) {
    // Written anew for each command, because -W changes the file in place.
    WriteText(dir, "short.blf", kCutShortFilter);
    Args args = command;
    args.insert(args.end(), {"-f", "{d}/short.blf"});
    const ProgramRun result = RunMossel(args, dir);
    // Compares with 4 rather than with success, since a quiet dictionary check that finds nothing
    // ends with 1 without having failed.
    EXPECT_EQ(result.exit_code == 4, loads)
        << command[0] << " " << command[1] << ": " << result.err;
    // Ties the failure to the array, so that exit code 4 for some other reason does not pass as
    // loading.
    EXPECT_EQ(result.err.find("Bloom filter corrupted") != std::string::npos, loads) << command[0];
  }
}

// A size is the header, as seen with 0 elements, plus the array: 29 + 120 = 149 bytes in the own
// format and 12 + 363 = 375 with -1. All rows write the same path, so the 12-byte file also shows
// that nothing of the longer one before it remains.
TEST(MosselRuns, FileSizesOfEmptyFilters) {
  TempDir dir;
  const std::pair<Args, std::uintmax_t> cases[] = {
      {{"-N", "0", "-f", "{d}/f.blf"}, 29},          {{"-N", "0", "-1", "-f", "{d}/f.blf"}, 12},
      {{"-N", "100", "-f", "{d}/f.blf"}, 149},       {{"-N", "100", "-Om", "-f", "{d}/f.blf"}, 149},
      {{"-N", "100", "-1", "-f", "{d}/f.blf"}, 375},
  };
  for (const auto& [args, size] : cases) {
    const ProgramRun result = RunMossel(args, dir);
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(std::filesystem::file_size(dir.File("f.blf")), size) << args[1];
  }
}

TEST(MosselRuns, AccessViolationIsReportedWithItsAddresses) {
  TempDir dir;
  const ProgramRun result = RunMossel({"-T", "a"}, dir);
  EXPECT_EQ(result.exit_code, 4);
  // Matches only up to "0x", because the code address that follows can differ from run to run; the
  // target address and the exception code are fixed.
  EXPECT_EQ(result.err.rfind(kVersionHeader + "Exception caught: Access Violation at 0x", 0), 0u)
      << result.err;
  EXPECT_NE(result.err.find(": attempt to write at 0x0\n\nException code: C0000005"),
            std::string::npos)
      << result.err;
}

}  // namespace

// Spawns mossel directly because RunMossel collects the output, which would give the pipe a
// reader.
TEST(MosselRuns, OutputCutShortKeepsTheCommandsExitCode) {
  // Standard output is a pipe nobody reads any more, as in `mossel ... | head`.
  TempDir dir;
  {
    std::ofstream dictionary(dir.File("dict.txt"));
    // With a line like "word0 : Found" for each word, the check prints over 300 kB, far more than
    // a pipe usually holds.
    for (int i = 0; i < 20000; ++i) dictionary << "word" << i << '\n';
  }
  ASSERT_EQ(RunMossel({"-E", "{d}/dict.txt", "-f", "{d}/f.blf", "-q"}, dir).exit_code, 0);
  // The temporary stream closes at the end of this statement, so the file is complete before
  // mossel reads it.
  std::ofstream(dir.File("absent.txt")) << "not-in-the-filter\n";

  for (const auto& [dictionary, expected] :
       {std::pair{"dict.txt", 0}, std::pair{"absent.txt", 1}}) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    // Has to come before the spawn. With a read end still open here or inherited by the child,
    // writes would not fail; they would fill the pipe and block, and waitpid would never return.
    close(pipe_ends[0]);
    // Named variables, because argv keeps pointers into these strings until the spawn.
    const std::string dictionary_path = dir.File(dictionary), filter_path = dir.File("f.blf");
    const char* argv[] = {kMossel.c_str(),     "-c",   dictionary_path.c_str(), "-f",
                          filter_path.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, so 0 is the only success.
    ASSERT_EQ(
        posix_spawn(&pid, kMossel.c_str(), &actions, nullptr, const_cast<char**>(argv), environ),
        0);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy as standard output; this one would otherwise stay open after each
    // round.
    close(pipe_ends[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Must precede WEXITSTATUS, which means something only after a normal exit. A child killed by
    // SIGPIPE is caught here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), expected) << dictionary;
  }
}
