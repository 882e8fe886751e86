// tarvok-cli as a user runs it: output formats, messages and exit codes.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/bloom/bloom_filter.h"
#include "engine/text_symbols.h"
#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"

extern char** environ;

namespace {

const std::string kCli = std::string(TOOL_BINARY_DIR) + "/cli/tarvok-cli";

ProgramRun RunCli(const std::vector<std::string>& args) { return RunProgram(kCli, args); }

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
  std::size_t bits_column = 0;
  for (const std::string& line : lines) {
    const std::string password = line.substr(0, line.find(' '));
    EXPECT_GE(password.size(), 9u) << line;
    EXPECT_LE(password.size(), 11u) << line;
    ASSERT_GE(line.size(), 5u);
    EXPECT_EQ(line.substr(line.size() - 5), " bits") << line;
    // The bits column starts at the same place on every line.
    const std::size_t column = CountSymbols(line.substr(0, line.rfind("  ") + 2));
    if (bits_column == 0) bits_column = column;
    EXPECT_EQ(column, bits_column) << line;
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
    for (const std::string& line : lines) {
      std::vector<std::string> fields = Split(line, '\t');
      fields.resize(5);  // getline drops a trailing empty field
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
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
      {{"--small", "maybe"}, 2, "('maybe') for option '--small' is invalid"},
      {{"-a", "words"}, 2, "('words') for option '--algorithm' is invalid"},
      {{"-e", std::string(257, 'x')}, 2, "at most 256"},
      {{"-i", std::string(257, '#')}, 2, "at most 256"},
      {{"-i", "a\tb"}, 2, "control character"},
      {{"-i", "\xC2\x9B" "31m"}, 2, "control character"},  // the C1 control CSI
      {{"--paranoid"}, 2, "'--paranoid' needs option '--filter'"},
      {{"--bogus"}, 2, "unrecognised option '--bogus'"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ProgramRun run = RunCli(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args[0] << " " << run.err;
    EXPECT_NE(run.err.find(c.err_part), std::string::npos) << c.args[0] << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.args[0];
  }
}

TEST(TarvokCli, LongestTextsAreAccepted) {
  // 256 characters of two bytes each: the limit counts characters.
  std::string include;
  for (int i = 0; i < 256; ++i) include += "\xC3\xA9";
  const ProgramRun run =
      RunCli({"-a", "random", "-n", "3", "-e", std::string(256, '0'), "-i", include, "--tsv"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Split(run.out, '\n').size(), 3u);
}

TEST(TarvokCli, ColumnsKeepSpacesAtTheEndsOfPasswords) {
  // Numerals and a space, so that many of 2000 passwords end with a space and
  // some may be mostly spaces; the password is the only column shown.
  const ProgramRun run =
      RunCli({"-a", "random", "-n", "2000", "-m", "4", "-M", "4", "--small", "off", "--capital",
              "off", "--special", "off", "-i", " ", "--no-quality"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> lines = Split(run.out, '\n');
  ASSERT_EQ(lines.size(), 2000u);
  int ending_in_space = 0;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), 4u) << "'" << line << "'";
    ending_in_space += !line.empty() && line.back() == ' ';
  }
  EXPECT_GT(ending_in_space, 0);
}

TEST(TarvokCli, HelpAndVersion) {
  const ProgramRun help = RunCli({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--algorithm"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("Exit codes:\n  0 "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("130  stopped by Ctrl+C"), std::string::npos) << help.out;
  const ProgramRun version = RunCli({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "tarvok-cli " TARVOK_FILE_VERSION "\n" TARVOK_COPYRIGHT "\n");
}

TEST(TarvokCli, ScreeningAgainstAFilterFile) {
  TempDir scratch;
  const std::string filter_path = scratch.File("words.bf");
  {
    CBloomFilter filter;
    filter.Create(filter_path.c_str(), false);
    filter.Allocate(100, true);
    filter.Insert("Secret1", 7);
    filter.Save();
    filter.Close();
  }
  const std::string foreign_path = scratch.File("foreign.bf");
  std::ofstream(foreign_path) << "not a filter at all, only some text";

  const ProgramRun tsv =
      RunCli({"-a", "random", "-n", "5", "--filter", filter_path, "--paranoid", "--tsv"});
  EXPECT_EQ(tsv.exit_code, 0) << tsv.err;
  for (const std::string& line : Split(tsv.out, '\n')) EXPECT_EQ(line.substr(0, 3), "OK\t") << line;

  const ProgramRun human = RunCli({"-n", "3", "--filter", filter_path});
  EXPECT_EQ(human.exit_code, 0) << human.err;
  for (const std::string& line : Split(human.out, '\n'))
    EXPECT_EQ(line.substr(0, 4), "OK  ") << line;

  const ProgramRun no_file =
      RunCli({"-n", "2", "--filter", "", "--tsv"});  // filtering switched off
  EXPECT_EQ(no_file.exit_code, 0) << no_file.err;
  for (const std::string& line : Split(no_file.out, '\n')) EXPECT_EQ(line[0], '\t') << line;

  struct Case {
    std::string path, message;
  };
  const Case failures[] = {
      {scratch.File("missing.bf"), "Unable to open filter: No such file or directory\n"},
      {foreign_path, "Unable to open filter: BloomException: Unknown filter format\n"},
  };
  for (const Case& c : failures) {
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
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const char* argv[] = {kCli.c_str(), "-n", "65536", "-m", "128", "-M", "128", "--tsv", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, kCli.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    ASSERT_EQ(spawned, 0);

    std::string out;
    char buffer[65536];
    ssize_t got = read(ends[0], buffer, sizeof buffer);
    ASSERT_GT(got, 0);
    out.append(buffer, static_cast<std::size_t>(got));
    kill(pid, signal_number);
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0)
      out.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), exit_code);

    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    const std::vector<std::string> lines = Split(out, '\n');
    EXPECT_LT(lines.size(), 65536u);
    for (const std::string& line : lines) {
      ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
      EXPECT_EQ(line.find('\t', 1) - 1, 128u) << line;  // the whole password
    }
  }
}

}  // namespace
