// tarvok-cli as a user runs it: output formats, messages and exit codes.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/filter/bloom_filter.h"
#include "common/filter/hash_set_writer.h"
#include "engine/guess_estimate.h"
#include "engine/quality.h"
#include "engine/text_symbols.h"
#include "tests/cli/common_passwords_filter.h"
#include "tests/engine/rules_checker.h"
#include "tests/filter/damaged_hash_sets.h"
#include "tests/helpers/files.h"
#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"

namespace {

const std::string kCli = std::string(PROGRAMS_BINARY_DIR) + "/cli/tarvok-cli";

ProgramRun RunCli(const std::vector<std::string>& args) { return RunProgram(kCli, args); }

// Runs tarvok-cli with `args` inside a shell command line, where "$0" "$@"
// stands for it, so that it can read from a pipe or write to a device.
ProgramRun RunCliInShell(const std::string& command, const std::vector<std::string>& args) {
  // With sh -c, the first argument after the command becomes $0 and the rest become "$@", so the
  // program's path has to come before its arguments. The quotes keep arguments with spaces whole.
  std::vector<std::string> shell_args = {"-c", command, kCli};
  shell_args.insert(shell_args.end(), args.begin(), args.end());
  return RunProgram("/bin/sh", shell_args);
}

// Writes the words to a file of a fixed name and returns its path, so one directory holds one such
// filter at a time. The filter is allocated for 100 entries however few words are given.
std::string MakeFilter(const TempDir& dir, const std::vector<std::string>& words) {
  const std::string path = dir.File("words.bf");
  CBloomFilter filter;
  filter.Create(path.c_str(), false);
  filter.Allocate(100, true);
  for (const std::string& word : words)
    filter.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
  filter.Save();
  filter.Close();
  return path;
}

// Keeps empty parts between separators but drops one after the last: "a\t\tb" gives three parts,
// "a\n" gives one and an empty text none. The number of parts therefore equals the number of
// newline-ended records.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

TEST(TarvokCli, DefaultsMakeSevenPronounceablePasswordsInColumns) {
  const ProgramRun run = RunCli({});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Split(run.out, '\n');
  ASSERT_EQ(lines.size(), 7u) << run.out;
  std::size_t entropy_column = 0;
  for (const std::string& line : lines) {
    // Columns are separated by spaces and these passwords contain none, so the first space ends
    // the password.
    const std::string password = line.substr(0, line.find(' '));
    EXPECT_GE(password.size(), 9u) << line;
    EXPECT_LE(password.size(), 11u) << line;
    // The strength, then the generator's entropy, a bound for pronounceable
    // passwords; the entropy column starts at the same place on every line.
    const std::size_t entropy = line.find(" bits  entropy at least ");
    ASSERT_NE(entropy, std::string::npos) << line;
    // Counts symbols, not bytes, because columns line up by what is displayed.
    const std::size_t column = CountSymbols(line.substr(0, entropy));
    // Zero means not yet set; a real column cannot be 0, since the password stands before it. The
    // first line sets the place for the others.
    if (entropy_column == 0) entropy_column = column;
    EXPECT_EQ(column, entropy_column) << line;
  }
}

TEST(TarvokCli, TabSeparatedRecords) {
  for (bool quality : {true, false}) {
    std::vector<std::string> args = {"-a", "random", "-n", "20",       "-m",   "4",
                                     "-M", "4",      "-i", "\xC3\xA9", "--tsv"};
    if (!quality) args.push_back("--no-quality");
    const ProgramRun run = RunCli(args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), 20u);
    std::set<std::string> entropies;
    for (const std::string& line : lines) {
      std::vector<std::string> fields = Split(line, '\t');
      fields.resize(10);  // getline drops a trailing empty field
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 9) << line;
      // The run's entropy, one figure with one decimal, exact for random
      // characters; no guesses.
      entropies.insert(fields[5]);
      EXPECT_EQ(fields[5].substr(fields[5].size() - 2, 1), ".") << line;
      EXPECT_EQ(fields[6], "exact") << line;
      EXPECT_EQ(fields[7], "") << line;
      // Every password of one length from distinct symbols is as likely as
      // any other: its own bits are the entropy.
      EXPECT_EQ(fields[9], fields[5]) << line;
      EXPECT_EQ(fields[0], "") << line;  // not screened
      EXPECT_EQ(CountSymbols(fields[1]), 4u) << line;
      EXPECT_EQ(fields[2], "") << line;  // no hyphenated form for random characters
      if (quality) {
        const unsigned bits = static_cast<unsigned>(std::stoul(fields[3]));
        char percent[16];
        std::snprintf(percent, sizeof percent, "%.1f", (bits < 128 ? bits : 128) * 100.0 / 128);
        EXPECT_EQ(fields[4], percent) << line;
      } else {
        EXPECT_EQ(fields[3] + fields[4], "") << line;
      }
    }
    EXPECT_EQ(entropies.size(), 1u);
  }
}

TEST(TarvokCli, BadInputGetsAMessageAndItsExitCode) {
  const std::string message_for_count =
      "Invalid number of passwords: Enter value between 1 and 65536\n";
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string err_part;  // expected within standard error
  };
  // clang-format off
  const Case cases[] = {
      {{"-n", "-1"}, 2, "--count"},
      {{"--count=-1"}, 2, "('-1') for option '--count' is invalid"},
      {{"-n", "1e9"}, 2, "('1e9') for option '--count' is invalid"},
      {{"-n", "99999999999"}, 1, message_for_count},
      {{"-n", "0", "-M", "200"}, 1, message_for_count},
      {{"-m", "10", "-M", "9"},
       1,
       "Invalid conditions: Maximum password length is less than minimum password length\n"},
      {{"-M", "129"}, 1, "Invalid value for maximum password length: Enter value between 4 and 128\n"},
      {{"--small", "off", "--capital", "off", "--numerals", "off", "--special", "off"},
       1,
       "Invalid conditions: Please select a symbol set\n"},
      {{"--special", "required", "-e", "!\"#$%&'()*+.-,/:;<=>?@[\\]^_`{|}~"},
       1,
       "Invalid conditions: The special symbol set is required, but all its symbols are "
       "excluded\n"},
      {{"--small", "maybe"}, 2, "('maybe') for option '--small' is invalid"},
      {{"-a", "words"}, 2, "('words') for option '--algorithm' is invalid"},
      {{"-e", std::string(257, 'x')}, 2, "'--exclude' is refused: Enter at most 256 characters"},
      {{"-i", std::string(257, '#')}, 2, "at most 256"},
      {{"-i", "a\tb"}, 2, "'--include' is refused: Control characters cannot be used as symbols"},
      {{"-i", "\xC2\x9B" "31m"}, 2, "Control characters cannot be used"},  // the C1 control CSI
      {{"-i", "\xE2\x80\xA8"}, 2, "Control characters cannot be used"},  // the line separator
      {{"-e", "a\tb"}, 2, "'--exclude' is refused: Control characters cannot be used as symbols"},
      {{"--paranoid"}, 2, "'--paranoid' needs option '--filter'"},
      {{"--bogus"}, 2, "unrecognised option '--bogus'"},
      {{"filter.bf", "-n", "2"}, 2, "unexpected argument 'filter.bf'"},
      {{"-f", "", "-n", "2"}, 2, "'--filter' needs a file name"},
      {{"-i", "ab\xFF"}, 2, "'--include' is refused: The symbols are not valid UTF-8 text"},
      {{"-e", "\xC3("}, 2, "'--exclude' is refused: The symbols are not valid UTF-8 text"},
      {{"-i", "\xED\xA0\x80"}, 2, "not valid UTF-8"},  // a surrogate
      {{"--check", "-n", "3"}, 2, "'--count' cannot be used with '--check'"},
      {{"--check", "--include", "x"}, 2, "'--include' cannot be used with '--check'"},
      {{"--check", "--words", "4"}, 2, "'--words' cannot be used with '--check'"},
      {{"--words", "4"}, 2, "option '--words' needs '--algorithm passphrase'"},
      {{"-a", "random", "--add-digit"}, 2, "option '--add-digit' needs '--algorithm passphrase'"},
      {{"-a", "passphrase", "-m", "10"}, 2, "option '--min-length' does not apply to passphrases"},
      {{"-a", "passphrase", "--capitalise", "some"}, 2, "('some') for option '--capitalise' is invalid"},
      {{"-a", "passphrase", "--separator", "+", "--random-separator"}, 2, "cannot be used together"},
      {{"-a", "passphrase", "--word-list", ""}, 2, "'--word-list' needs a file name"},
      {{"-a", "passphrase", "--words", "2"}, 1, "Invalid number of words: Enter value between 3 and 20\n"},
      {{"-a", "passphrase", "--separator", "123456789"}, 1, "Invalid separator: Enter at most 8 characters\n"},
      {{"-a", "passphrase", "--word-list", "/nonexistent/words"}, 1,
       "Unable to use word list: /nonexistent/words: No such file or directory\n"},
      {{"--check", "a.txt", "b.txt"}, 2, "too many positional options"},
      {{"--site", "nowhere.invalid"}, 2, "no password rules are known for the site 'nowhere.invalid'"},
      {{"--site", "chase.com", "--rules", "minlength: 8"}, 2, "cannot be used together"},
      {{"--site", "chase.com", "-a", "passphrase"}, 2, "option '--site' needs '--algorithm random'"},
      {{"--site", "chase.com", "--small", "off"}, 2,
       "option '--small' does not apply under password rules"},
      {{"--check", "--site", "chase.com"}, 2, "'--site' cannot be used with '--check'"},
      {{"--rules", "minlength: 12; maxlength: 8"}, 1,
       "Invalid password rules: minlength: 12 is above maxlength: 8\n"},
      {{"--rules", "required: [\xC3\xA9]"}, 1,
       "Invalid password rules: 'required: [\xC3\xA9]': no allowed character meets it\n"},
      {{"--rules", "a\tb"}, 2, "'--rules' is refused: The rules may not contain control characters"},
      {{"-f", "http://127.0.0.1:1/x.hs", "--filter-timeout", "0"}, 2,
       "'--filter-timeout' must be 1 to 4294967295 milliseconds"},
      {{"--check", "--jobs", "0"}, 2, "'--jobs' must be 1 to 1024"},
      {{"--check", "-j", "1025"}, 2, "'--jobs' must be 1 to 1024"},
      {{"--check", "-j", "-2"}, 2, "('-2') for option '--jobs' is invalid"},
      {{"-j", "2"}, 2, "option '--jobs' needs option '--check'"},
      {{"--no-estimate"}, 2, "option '--no-estimate' needs option '--check'"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ProgramRun run = RunCli(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args[0] << " " << run.err;
    EXPECT_NE(run.err.find(c.err_part), std::string::npos) << c.args[0] << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.args[0];
  }
}

TEST(TarvokCli, PassphrasesWithTheirEntropy) {
  const std::string entropy = "77.6";  // 6 x log2(7829) words of the built-in list
  const ProgramRun human = RunCli({"-a", "passphrase", "-n", "5"});
  ASSERT_EQ(human.exit_code, 0) << human.err;
  for (const std::string& line : Split(human.out, '\n')) {
    const std::string phrase = line.substr(0, line.find(' '));
    EXPECT_EQ(std::count(phrase.begin(), phrase.end(), '-'), 5) << line;
    EXPECT_EQ(phrase.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("  entropy " + entropy + "  1 in 2^" + entropy)) << line;
  }

  // 1024 words of three letters, from "aaa" on.
  TempDir dir;
  std::string words;
  for (int i = 0; i < 1024; ++i)
    words += {static_cast<char>('a' + i / 676), static_cast<char>('a' + i / 26 % 26),
              static_cast<char>('a' + i % 26), '\n'};
  const std::string list = WriteText(dir, "words.txt", words);
  const ProgramRun tsv =
      RunCli({"-a", "passphrase", "-n", "20", "--words", "3", "--separator", " ", "--word-list",
              list, "--capitalise", "all", "--add-digit", "--add-symbol", "--tsv"});
  ASSERT_EQ(tsv.exit_code, 0) << tsv.err;
  const std::vector<std::string> lines = Split(tsv.out, '\n');
  ASSERT_EQ(lines.size(), 20u);
  for (const std::string& line : lines) {
    std::vector<std::string> fields = Split(line, '\t');
    fields.resize(10);
    const std::string& phrase = fields[1];
    EXPECT_EQ(std::count(phrase.begin(), phrase.end(), ' '), 2) << line;
    EXPECT_EQ(CountSymbols(phrase), 3 * 3 + 2 + 2) << line;  // words, separators, insertions
    EXPECT_EQ(phrase.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << line;
    // 3 words of 1024, a numeral and a symbol, each at one of 4 boundaries.
    EXPECT_EQ(fields[5], "42.3") << line;
    EXPECT_EQ(fields[6], "exact") << line;
    EXPECT_EQ(fields[9], "42.3") << line;  // each phrase is one of the equally likely choices
  }
}

// Own word lists that would give passphrases more entropy than they have:
// look-alike forms of 1024 words (each a-z three times and "é") count as
// the words themselves, and passphrases are made of the words' clean forms,
// whichever form comes first. A FIFO is read as what its writer sends,
// however late it comes.
TEST(TarvokCli, OwnWordListsCountLookAlikesOnceAndAreReadAsStreams) {
  TempDir dir;
  std::vector<std::string> words;
  for (int i = 0; i < 1024; ++i)
    words.push_back({static_cast<char>('a' + i / 676), static_cast<char>('a' + i / 26 % 26),
                     static_cast<char>('a' + i % 26), '\xC3', '\xA9'});
  const std::set<std::string> clean(words.begin(), words.end());
  const auto list_of = [&](const auto& look_alike) {
    std::string text;
    for (const std::string& word : words) text += look_alike(word.substr(0, 3)) + "\n";
    for (const std::string& word : words) text += word + "\n";
    return text;
  };
  struct Case {
    std::string name, text;
    bool fifo;
  };
  const Case cases[] = {
      {"decomposed accent", list_of([](const std::string& s) { return s + "e\xCC\x81"; }), false},
      {"no-break space after", list_of([](const std::string& s) { return s + "\xC3\xA9\xC2\xA0"; }),
       false},
      {"ideographic space before",
       list_of([](const std::string& s) { return "\xE3\x80\x80" + s + "\xC3\xA9"; }), false},
      {"zero-width space inside", list_of([](const std::string& s) {
         return s.substr(0, 1) + "\xE2\x80\x8B" + s.substr(1) + "\xC3\xA9";
       }),
       false},
      {"byte-order mark inside",
       list_of([](const std::string& s) { return s + "\xEF\xBB\xBF\xC3\xA9"; }), false},
      {"FIFO with a late writer", list_of([](const std::string& s) { return s + "\xC3\xA9"; }),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string list = dir.File("words");
    std::remove(list.c_str());
    if (c.fifo)
      ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
    else
      WriteText(dir, "words", c.text);
    StartedProgram cli(kCli, {"-a", "passphrase", "-n", "50", "--words", "3", "--separator", " ",
                              "--word-list", list, "--tsv"});
    if (c.fifo) {
      ASSERT_TRUE(cli.WaitUntilBlocked());
      // Without waiting for a reader: one that has already given up fails the
      // open instead of holding the test.
      const int writer = open(list.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      ASSERT_GE(writer, 0) << "the list was not kept open: " << std::strerror(errno);
      ASSERT_EQ(fcntl(writer, F_SETFL, 0), 0);
      EXPECT_EQ(write(writer, c.text.data(), c.text.size()), static_cast<ssize_t>(c.text.size()));
      close(writer);
    }
    const ProgramRun run = cli.Wait();
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const std::string& line : Split(run.out, '\n')) {
      const std::vector<std::string> fields = Split(line, '\t');
      EXPECT_EQ(fields.at(5), "30.0") << line;  // 3 words of 1024
      for (const std::string& word : Split(fields.at(1), ' '))
        EXPECT_EQ(clean.count(word), 1u) << line;
    }
  }
}

TEST(TarvokCli, LongestTextsAreAccepted) {
  // 256 characters of two bytes each: the limit counts characters.
  std::string include;
  // Makes 512 bytes, which a limit counted in bytes would refuse. The cases with 257 characters in
  // the bad-input test hold the other side of the limit.
  for (int i = 0; i < 256; ++i) include += "\xC3\xA9";
  const ProgramRun run =
      RunCli({"-a", "random", "-n", "3", "-e", std::string(256, '0'), "-i", include, "--tsv"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Split(run.out, '\n').size(), 3u);
}

TEST(TarvokCli, ColumnsOfALongRunAreAsWideAsTheRowsMade) {
  // Rows far past the megabyte that the table holds in memory: each column
  // starts two blanks after the widest cell of the one before, on every line.
  const ProgramRun run = RunCli({"-n", "20000"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_GT(run.out.size(), std::size_t{2} << 20);
  const std::vector<std::string> lines = Split(run.out, '\n');
  ASSERT_EQ(lines.size(), 20000u);
  std::size_t widest_password = 0, widest_hyphenated = 0;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = Split(line, ' ');
    widest_password = std::max(widest_password, cells[0].size());
    widest_hyphenated = std::max(
        widest_hyphenated, line.substr(line.find_first_not_of(' ', cells[0].size())).find(' '));
  }
  for (const std::string& line : lines) {
    const std::size_t hyphenated = line.find_first_not_of(' ', line.find(' '));
    ASSERT_EQ(hyphenated, widest_password + 2) << line;
    ASSERT_EQ(line.find_first_not_of(' ', line.find(' ', hyphenated)),
              hyphenated + widest_hyphenated + 2)
        << line;
  }
}

TEST(TarvokCli, ColumnsKeepSpacesAtTheEndsOfPasswords) {
  // Numerals and a space, so that many of 2000 passwords end with a space and
  // some may be mostly spaces; the run's entropy follows the password.
  const ProgramRun run =
      RunCli({"-a", "random", "-n", "2000", "-m", "4", "-M", "4", "--small", "off", "--capital",
              "off", "--special", "off", "-i", " ", "--no-quality"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> lines = Split(run.out, '\n');
  ASSERT_EQ(lines.size(), 2000u);
  int ending_in_space = 0;
  for (const std::string& line : lines) {
    ASSERT_GT(line.size(), 4u);
    EXPECT_EQ(line.substr(4), "  entropy 13.8  1 in 2^13.8") << "'" << line << "'";
    ending_in_space += line[3] == ' ';
  }
  EXPECT_GT(ending_in_space, 0);
}

TEST(TarvokCli, SitesAndRulesMakePasswordsTheyAccept) {
  struct Case {
    std::vector<std::string> args;
    std::string rules;  // what every password must meet
    std::string note;   // expected within standard error
  };
  const std::string chase =
      "minlength: 8; maxlength: 32; max-consecutive: 2; required: lower, upper; required: digit; "
      "required: [!#$%+/=@~];";
  const Case cases[] = {
      {{"--site", "https://www.Chase.com/login?x=1", "-m", "30", "-M", "40"}, chase, ""},
      {{"--site", "deutsche-bank.de"},
       "minlength: 5; maxlength: 5; required: lower, upper, digit;",
       "tarvok-cli: note: maxlength: 5 is below 15 characters; NIST SP 800-63B-4 asks for at "
       "least 15 when a password is the only factor\n"},
      {{"--rules", "minlength: 16; allowed: digit; max-consecutive: 1; foo: bar", "-e", "9"},
       "minlength: 16; allowed: [012345678]; max-consecutive: 1",
       "tarvok-cli: note: unknown property 'foo' ignored\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-n", "50", "--tsv"});
    const ProgramRun run = RunCli(args);
    ASSERT_EQ(run.exit_code, 0) << c.args[1] << ": " << run.err;
    EXPECT_EQ(run.err, c.note);
    const PasswordRules rules = ParsePasswordRules(c.rules);
    const std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) {
      const std::vector<std::string> fields = Split(lines[i], '\t');
      ASSERT_GE(fields.size(), 7u);
      EXPECT_EQ(RuleBreach(fields[1], rules, 1, 128), "") << fields[1];
      EXPECT_EQ(fields[6], "exact");
    }
  }
  // Lengths move into the rule: 30..40 becomes 30..32 for this site.
  const ProgramRun chase_run = RunCli({"--site", "chase.com", "-m", "30", "-M", "40", "-n", "40"});
  for (const std::string& line : Split(chase_run.out, '\n'))
    if (!line.empty()) {
      EXPECT_LE(Split(line, ' ')[0].size(), 32u) << line;
    }

  const ProgramRun list = RunCli({"--list-sites"});
  EXPECT_EQ(list.exit_code, 0);
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 434);
  EXPECT_NE(list.out.find("\nchase.com\t" + chase + "\n"), std::string::npos);
}

TEST(TarvokCli, HelpAndVersion) {
  const ProgramRun help = RunCli({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--algorithm"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("Exit codes:\n  0 "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("130  stopped by Ctrl+C"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("3    with --check, some password is BAD"), std::string::npos);
  const ProgramRun version = RunCli({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  // The macros are string literals joined at compile time, so this compares the whole output, with
  // nothing allowed before or after it.
  EXPECT_EQ(version.out, "tarvok-cli " TARVOK_FILE_VERSION "\n" TARVOK_COPYRIGHT "\n");
}

TEST(TarvokCli, ScreeningAgainstAFilterFile) {
  TempDir scratch;
  const std::string filter_path = MakeFilter(scratch, {"Secret1"});
  const std::string foreign_path = scratch.File("foreign.bf");
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the program opens it.
  std::ofstream(foreign_path) << "not a filter at all, only some text";

  const ProgramRun tsv =
      RunCli({"-a", "random", "-n", "5", "--filter", filter_path, "--paranoid", "--tsv"});
  EXPECT_EQ(tsv.exit_code, 0) << tsv.err;
  // With a filter, the first field holds the verdict; without one it is empty, as the
  // tab-separated test checks.
  for (const std::string& line : Split(tsv.out, '\n')) EXPECT_EQ(line.substr(0, 3), "OK\t") << line;

  const ProgramRun human = RunCli({"-n", "3", "--filter", filter_path});
  EXPECT_EQ(human.exit_code, 0) << human.err;
  for (const std::string& line : Split(human.out, '\n'))
    EXPECT_EQ(line.substr(0, 4), "OK  ") << line;

  struct Case {
    std::string path, message;
  };
  const Case failures[] = {
      {scratch.File("missing.bf"), "Unable to open filter: No such file or directory\n"},
      {foreign_path, "Unable to open filter: BloomException: Unknown filter format\n"},
  };
  for (const Case& c : failures) {
    // The arguments ask for default passwords as well. The filter has to be opened first, because
    // a failure must leave standard output empty instead of printing unscreened passwords.
    const ProgramRun run = RunCli({"--filter", c.path});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
}

// A long run whose output goes into a pipe: once the first records have
// arrived, the signal ends it after the current password.
TEST(TarvokCli, ATerminationSignalEndsTheRunWithWholeRecords) {
  for (const auto& [signal_number, exit_code] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    int output[2];
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    StartedProgram cli(kCli, {"-n", "65536", "-m", "128", "-M", "128", "--tsv"}, {-1, output[1]});
    close(output[1]);
    std::string out;
    char buffer[65536];
    ssize_t got = read(output[0], buffer, sizeof buffer);
    ASSERT_GT(got, 0);
    out.append(buffer, static_cast<std::size_t>(got));
    kill(cli.pid(), signal_number);
    while ((got = read(output[0], buffer, sizeof buffer)) > 0)
      out.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    const ProgramRun run = cli.Wait();
    EXPECT_EQ(run.signal, 0) << "ended by the signal";
    EXPECT_EQ(run.exit_code, exit_code);

    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    const std::vector<std::string> lines = Split(out, '\n');
    EXPECT_LT(lines.size(), 65536u);
    for (const std::string& line : lines) {
      ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 9) << line;
      EXPECT_EQ(line.find('\t', 1) - 1, 128u) << line;  // the whole password
    }
  }
}

// The TSV record --check prints for a password: no entropy, which belongs to
// generated passwords, and zxcvbn's guesses.
std::string CheckedLine(const std::string& status, const std::string& password) {
  const std::uint32_t bits = PasswordQualityBits(password);
  char figures[64];
  const double guesses = EstimatedGuessesLog2(password);
  std::snprintf(figures, sizeof figures, "%u\t%.1f\t\t\t%.1f", bits, QualityPercent(bits), guesses);
  // Fewer than 2^40 guesses is weak, whatever the status; a typed password
  // has no own bits.
  return status + "\t" + password + "\t\t" + figures + (guesses < 40 ? "\tweak\t\n" : "\t\t\n");
}

// The password field of each record --check printed.
std::vector<std::string> CheckedPasswords(const std::string& out) {
  std::vector<std::string> passwords;
  // at(1) throws for a record without a password field, so a malformed line fails the test instead
  // of being read out of range.
  for (const std::string& line : Split(out, '\n')) passwords.push_back(Split(line, '\t').at(1));
  return passwords;
}

TEST(TarvokCli, CheckScreensAndRatesAListFromAFileOrAPipe) {
  TempDir dir;
  const std::string filter = MakeFilter(dir, {"Secret1", "password"});
  // Mixes the cases a list may contain: CRLF and LF ends, empty lines of both kinds, spaces around
  // a password and a last line without a newline. Four records are expected: blank lines give none
  // and the spaces are kept.
  const std::string list = "Secret1\r\nPASSWORD\n\n\r\nxyzzy-Long-9\n last one ";
  const std::string list_path = WriteText(dir, "list.txt", list);
  // "PASSWORD" is not in the filter but "password" is, so it is reported as UNSAFE by the search
  // for variants that --paranoid turns on.
  const std::string screened = CheckedLine("BAD", "Secret1") + CheckedLine("UNSAFE", "PASSWORD") +
                               CheckedLine("OK", "xyzzy-Long-9") + CheckedLine("OK", " last one ");
  // " last one" is OK but weak (2^35.7); "xyzzy-Long-9" (2^43.8) is not.
  const std::string unscreened = CheckedLine("", "Secret1") + CheckedLine("", "PASSWORD") +
                                 CheckedLine("", "xyzzy-Long-9") + CheckedLine("", " last one ");
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int exit_code;
  };
  const Case cases[] = {
      {{"--check", list_path, "-f", filter, "--paranoid"}, screened, 3},
      {{"--check", list_path}, unscreened, 0},
      {{"--check", WriteText(dir, "ok.txt", "xyzzy\nplugh\n"), "-f", filter},
       CheckedLine("OK", "xyzzy") + CheckedLine("OK", "plugh"),
       0},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunCli(c.args);
    EXPECT_EQ(run.out, c.out) << c.args[1];
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
  }
  // Standard input from a pipe.
  const ProgramRun piped = RunProgram(
      "/bin/sh",
      {"-c", "printf '%s' \"$LIST\" | \"$0\" \"$@\"", kCli, "--check", "-f", filter, "--paranoid"},
      {"LIST=" + list});
  EXPECT_EQ(piped.out, screened);
  EXPECT_EQ(piped.exit_code, 3) << piped.err;
}

// What the figures' options leave out of a --check record: --no-estimate
// the guesses, --no-quality the bits and percent and the guesses.
TEST(TarvokCli, CheckLeavesOutTheFiguresItIsToldTo) {
  TempDir dir;
  const std::string list = WriteText(dir, "list.txt", "Secret1\n");
  const std::string full = CheckedLine("", "Secret1");
  // Without the estimate the guesses field and the weak mark stay empty,
  // before the empty own bits.
  const std::size_t weak_start = full.rfind('\t', full.rfind('\t') - 1);
  const std::size_t guesses_start = full.rfind('\t', weak_start - 1) + 1;
  const std::string no_estimate = full.substr(0, guesses_start) + "\t\t\n";
  struct Case {
    std::vector<std::string> options;
    std::string out;
  };
  const Case cases[] = {
      {{}, full},
      {{"--no-estimate"}, no_estimate},
      {{"--no-quality"}, "\tSecret1\t\t\t\t\t\t\t\t\n"},
      {{"--no-quality", "--no-estimate"}, "\tSecret1\t\t\t\t\t\t\t\t\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--check", list};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramRun run = RunCli(args);
    EXPECT_EQ(run.out, c.out) << args.size();
    EXPECT_EQ(run.exit_code, 0) << run.err;
  }
}

// A list of many chunks checked on several threads comes out as one thread
// checks it: every record in the list's order, the note of a line too long
// between the records around it.
TEST(TarvokCli, CheckOnSeveralThreadsKeepsTheListsOrder) {
  TempDir dir;
  const std::string filter = MakeFilter(dir, {"word17", "word4000"});
  std::string list;
  std::string expected;
  constexpr int kLines = 5000;
  constexpr int kTooLong = 2345;
  for (int i = 1; i <= kLines; ++i) {
    if (i == kTooLong) {
      list += std::string(65537, 'x') + "\n";
      continue;
    }
    const std::string word = "word" + std::to_string(i);
    list += word + "\n";
    expected += CheckedLine(word == "word17" || word == "word4000" ? "BAD" : "OK", word);
  }
  const std::string list_path = WriteText(dir, "list.txt", list);
  for (const char* jobs : {"1", "3", "8"}) {
    const ProgramRun run = RunCli({"--check", "-f", filter, "--jobs", jobs, list_path});
    EXPECT_EQ(run.exit_code, 1) << jobs;
    EXPECT_TRUE(run.out == expected) << jobs;
    EXPECT_EQ(run.err, "tarvok-cli: line 2345 is longer than 65536 bytes; not checked\n") << jobs;
  }
  // From a pipe, whose reads come in pieces.
  const ProgramRun piped = RunProgram(
      "/bin/sh", {"-c", "cat \"$1\" | \"$0\" --check -j 4 -f \"$2\"", kCli, list_path, filter});
  EXPECT_EQ(piped.exit_code, 1);
  EXPECT_TRUE(piped.out == expected);

  // Without the estimate chunks are larger: a longer list, with a line too
  // long for the reader to hold among them, as one thread checks it.
  std::string long_list;
  for (int i = 1; i <= 60000; ++i)
    long_list += i == 30000 ? std::string(200000, 'y') + "\n" : "word" + std::to_string(i) + "\n";
  const std::string long_path = WriteText(dir, "long.txt", long_list);
  const auto check = [&](const char* jobs) {
    return RunCli({"--check", "--no-estimate", "-f", filter, "--jobs", jobs, long_path});
  };
  const ProgramRun one = check("1");
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 59999);
  EXPECT_EQ(one.err, "tarvok-cli: line 30000 is longer than 65536 bytes; not checked\n");
  for (const char* jobs : {"3", "8"}) {
    const ProgramRun run = check(jobs);
    EXPECT_TRUE(run.out == one.out) << jobs;
    EXPECT_EQ(run.err, one.err) << jobs;
  }
}

TEST(TarvokCli, CheckFailuresAreReported) {
  TempDir dir;
  const std::string list = WriteText(dir, "list.txt", "abc\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // /dev/zero would supply bytes without end and without a newline, so it has to be refused before
  // reading.
  const Case cases[] = {
      {{"--check", dir.File("missing.txt")},
       "tarvok-cli: " + dir.File("missing.txt") + ": No such file or directory\n"},
      {{"--check", "/dev/zero"}, "tarvok-cli: /dev/zero is a device, not a file\n"},
      {{"--check", list, "-f", dir.File("missing.bf")},
       "Unable to open filter: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunCli(c.args);
    EXPECT_EQ(run.exit_code, 1) << c.args[1];
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// A damaged hash-set filter fails the check: at opening for a damaged header
// or index, at the line whose lookup reads a damaged page, never as "OK".
TEST(TarvokCli, CheckAgainstADamagedHashSetFails) {
  TempDir dir;
  const std::string list = WriteText(dir, "list.txt", std::string(kDamagedWord) + "\n");
  const std::string filter = dir.File("set.hs");
  for (const HashSetFault& fault : kHashSetFaults) {
    WriteFaultyFilter(filter, fault);
    const ProgramRun run = RunCli({"--check", list, "-f", filter});
    EXPECT_EQ(run.exit_code, 1) << fault.what;
    EXPECT_EQ(run.out, "") << fault.what;
    EXPECT_EQ(run.err, fault.at_open
                           ? "Unable to open filter: BloomException: Bloom filter corrupted\n"
                           : "Unable to use bloom filter: BloomException: Bloom filter corrupted\n"
                             "tarvok-cli: line 1 could not be checked; the check stops there\n")
        << fault.what;
  }
  const std::string old = dir.File("old.hs");
  WriteEarlierVersionFilter(old);
  const ProgramRun run = RunCli({"--check", list, "-f", old});
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.err, "tarvok-cli: " + old + ": " + HASH_SET_UNCHECKED_NOTE + "\n");
}

TEST(TarvokCli, OutputThatCannotBeWrittenIsAFailure) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--version"}, {"-n", "5"}, {"-n", "5", "--tsv"}}) {
    // Writes to /dev/full fail with "No space left on device". Output as short as this can stay in
    // a buffer until it is flushed, so the program has to check the flush as well.
    const ProgramRun run = RunCliInShell("\"$0\" \"$@\" > /dev/full", args);
    EXPECT_EQ(run.exit_code, 1) << args[0];
    EXPECT_EQ(run.err, "tarvok-cli: writing to standard output: No space left on device\n");
  }
}

// The process holds passwords: while it waits for the next line of a list,
// both its limits for core files are 0.
TEST(TarvokCli, NoCoreFileMayHoldThePasswords) {
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  StartedProgram cli(kCli, {"--check"}, {input[0], -1});
  // The program has its own copy of the read end as standard input, so the test does not need this
  // one.
  close(input[0]);
  // The limits are read once the program waits for input, since they have to be in place before
  // the first password arrives.
  ASSERT_TRUE(cli.WaitUntilBlocked());
  // The two figures are the soft and the hard limit; a hard limit of 0 keeps the soft one from
  // being raised again.
  EXPECT_EQ(CoreFileLimits(cli.pid()), "0 0");
  // Closing the last write end is the end of the list. An empty list is a success.
  close(input[1]);
  EXPECT_EQ(cli.Wait().exit_code, 0);
}

// Passwords from a list may hold any byte: each record keeps its five
// fields, valid UTF-8 and no control character, and the escapes undo.
TEST(TarvokCli, CheckEscapesWhatWouldBreakTheRecordOrDriveTheTerminal) {
  TempDir dir;
  struct Case {
    std::string password, printed;
  };
  // clang-format off
  const Case cases[] = {
      {"tab\there", "tab\\there"},
      {"back\\slash", "back\\\\slash"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {"del\x7F", "del\\x7F"},
      {"c1\xC2\x9B" "31m", "c1\\xC2\\x9B31m"},
      {"bad\xFFutf8\xC3", "bad\\xFFutf8\\xC3"},
      {"caf\xC3\xA9 ok", "caf\xC3\xA9 ok"},
  };
  // clang-format on
  std::string list, expected;
  for (const Case& c : cases) {
    list += c.password + "\n";
    const std::string line = CheckedLine("", c.password);
    expected += line.substr(0, 1) + c.printed + line.substr(1 + c.password.size());
  }
  const ProgramRun run = RunCli({"--check", WriteText(dir, "list.txt", list)});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, expected);
}

// Lists that are not lines of text: a byte-order mark or a NUL byte refuses
// the list from there on, a CR that ends no line refuses its line.
TEST(TarvokCli, CheckRefusesWhatIsNotALineOfText) {
  TempDir dir;
  const std::string bom =
      "tarvok-cli: line 1 starts with a byte-order mark: the list must be plain text without one; "
      "nothing is checked\n";
  const auto nul = [](int line) {
    return "tarvok-cli: line " + std::to_string(line) +
           " holds a NUL byte: the list is not text; nothing more is checked\n";
  };
  const auto lone_cr = [](int line) {
    return "tarvok-cli: line " + std::to_string(line) +
           " holds a carriage return that ends no line (only LF and CR LF do); not checked\n";
  };
  struct Case {
    std::string name, list;
    std::vector<std::string> checked;
    std::string err;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"UTF-16LE", "\xFF\xFEo\0n\0e\0\n\0t\0w\0o\0\n\0"s, {}, bom},
      {"UTF-16BE", "\xFE\xFF\0o\0n\0e\0\n"s, {}, bom},
      {"UTF-8 with a mark", "\xEF\xBB\xBFone\ntwo\n", {}, bom},
      {"UTF-16LE without a mark", "o\0n\0e\0\n\0t\0w\0o\0\n\0"s, {}, nul(1)},
      {"a NUL later", "one\ntw\0o\nthree\n"s, {"one"}, nul(2)},
      {"CR alone", "one\rtwo\rthree\r", {}, lone_cr(1)},
      {"CR inside CR LF lines",
       "one\r\ntw\ro\r\nthree\r\r\nfour\r\n",
       {"one", "four"},
       lone_cr(2) + lone_cr(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunCli({"--check", WriteText(dir, "list.txt", c.list), "--no-quality"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out.empty() ? std::vector<std::string>{} : CheckedPasswords(run.out), c.checked);
    EXPECT_EQ(run.err, c.err);
  }
}

// A line too long to be checked is named and passed over, without being
// held; the lines around it are checked, and the exit status tells.
TEST(TarvokCli, CheckSkipsLinesTooLongToCheck) {
  TempDir dir;
  // The limit is 65536 bytes without the line end: the line of y has exactly that many plus CRLF
  // and is checked, while those of 70000 and 1048576 bytes are not.
  const std::string list =
      WriteText(dir, "list.txt",
                "first\n" + std::string(70000, 'x') + "\n" + std::string(65536, 'y') + "\r\n" +
                    std::string(1 << 20, 'z') + "\nlast");
  const ProgramRun run = RunCli({"--check", list, "--no-quality"});
  // A skipped line makes the run a failure, although the other lines were checked and printed.
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(CheckedPasswords(run.out),
            (std::vector<std::string>{"first", std::string(65536, 'y'), "last"}));
  EXPECT_EQ(run.err,
            "tarvok-cli: line 2 is longer than 65536 bytes; not checked\n"
            "tarvok-cli: line 4 is longer than 65536 bytes; not checked\n");
}

// A FIFO as the list is read as what its writer sends, however late the
// writer comes; while the check waits for it, or for the next line of a
// pipe, SIGTERM and Ctrl+C end it at once with what was done.
TEST(TarvokCli, CheckWaitsForAFifoAndEndsPromptlyOnASignal) {
  TempDir dir;
  const std::string fifo = dir.File("list.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  StartedProgram late(kCli, {"--check", "--no-quality", fifo});
  // Opening a FIFO for reading waits for a writer, so the program is blocked before a line exists.
  ASSERT_TRUE(late.WaitUntilBlocked());
  // The temporary stream opens the FIFO, writes and closes it in one statement. The close is what
  // ends the list for the program.
  std::ofstream(fifo) << "one\ntwo\n";
  const ProgramRun fed = late.Wait();
  EXPECT_EQ(fed.exit_code, 0) << fed.err;
  EXPECT_EQ(CheckedPasswords(fed.out), (std::vector<std::string>{"one", "two"}));

  for (const auto& [signal_number, exit_code] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    // Waiting for a writer of the FIFO, and for more of a pipe.
    StartedProgram unfed(kCli, {"--check", fifo});
    int input[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    StartedProgram waiting(kCli, {"--check", "--no-quality"}, {input[0], -1});
    close(input[0]);
    // One finished line is sent and the pipe stays open, so the program has a result to keep while
    // it waits for more.
    ASSERT_EQ(write(input[1], "one\n", 4), 4);
    for (StartedProgram* program : {&unfed, &waiting}) {
      // A signal sent before the program is blocked would test its start and not the wait.
      ASSERT_TRUE(program->WaitUntilBlocked());
      kill(program->pid(), signal_number);
    }
    EXPECT_EQ(unfed.Wait().exit_code, exit_code);
    const ProgramRun stopped = waiting.Wait();
    // The write end is closed after Wait: closing it earlier would end the list normally, and the
    // exit code would no longer show that the signal did it.
    close(input[1]);
    EXPECT_EQ(stopped.exit_code, exit_code);
    // The line read before the signal must still be printed, and as a whole record.
    EXPECT_EQ(CheckedPasswords(stopped.out), std::vector<std::string>{"one"});
  }
}

}  // namespace

namespace {

// A hash-set filter of the fixture of real common passwords in `dir`.
std::string CommonPasswordsFilter(const TempDir& dir) {
  const std::string path = dir.File("common.hs");
  WriteCommonPasswordsFilter(path);
  return path;
}

TEST(TarvokCliHashSet, FlagsEveryCommonPasswordAndScreensGeneratedOnes) {
  TempDir dir;
  const std::string filter = CommonPasswordsFilter(dir);
  const std::string list = std::string(TEST_DATA_DIR) + "/passwords/common.txt";
  // The list holds the plain passwords and the filter the hashes from the other fixture file, so a
  // match depends on the program hashing in the same way.
  const ProgramRun check = RunCli({"--check", "-f", filter, list});
  EXPECT_EQ(check.exit_code, 3);
  std::istringstream results(check.out);
  int bad = 0;
  // rfind with position 0 looks just at the start of the line, so "BAD" inside a password is not
  // counted.
  for (std::string line; std::getline(results, line);) bad += line.rfind("BAD\t", 0) == 0;
  EXPECT_EQ(bad, 200) << check.out;

  WriteText(dir, "mine.txt", "PassWord\nQWERTY\nr8#Vuq!w2Lm\n");
  const ProgramRun paranoid = RunCli({"--check", "-f", filter, "--paranoid", dir.File("mine.txt")});
  // Takes the output up to the first tab of the second line: find("\n") + 1 is where that line
  // starts. The first record is thus compared in full and the second by its verdict.
  EXPECT_EQ(paranoid.out.substr(0, paranoid.out.find('\t', paranoid.out.find("\n") + 1)),
            CheckedLine("UNSAFE", "PassWord") + "UNSAFE");
  EXPECT_NE(paranoid.out.find("\nOK\tr8#Vuq!w2Lm\t"), std::string::npos) << paranoid.out;

  const ProgramRun generated = RunCli({"-n", "20", "--tsv", "-f", filter});
  EXPECT_EQ(generated.exit_code, 0) << generated.err;
  // Counts records by their newlines. Generated passwords are screened too, and screening must not
  // reduce the 20 asked for.
  EXPECT_EQ(std::count(generated.out.begin(), generated.out.end(), '\n'), 20);
}

}  // namespace
