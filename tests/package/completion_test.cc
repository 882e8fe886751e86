// The bash completions of tarvok-cli and mossel offer exactly the options
// each program's options description holds, expect a value after the
// options that take one, and offer the words and files those values can be.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/helpers/files.h"
#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"
#include "tests/package/program_options.h"

namespace {

using Words = std::set<std::string>;

// Sources the completion file of `program`, finds the function it registered
// for the program and calls it as bash would with the cursor at the end of
// the last word. compopt only works while bash itself completes, so it is
// stubbed out.
const char kCompleteScript[] = R"(
source "$1" || exit 1
shift
compopt() { :; }
[[ $(complete -p "$1") =~ -F\ ([^ ]+) ]] || exit 1
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
"${BASH_REMATCH[1]}"
printf '%s\n' "${COMPREPLY[@]}"
)";

// Returns what the completion offers when `words` follow the program's name on the command line
// and the cursor is at the end of the last one. An empty last word stands for a cursor after a
// space.
Words Complete(const std::string& program, const std::vector<std::string>& words) {
  // After -c and the script, bash takes "complete" as $0, the completion file as $1 and the
  // program as $2. The script's shift drops the file, so COMP_WORDS starts with the program's
  // name, as in a real completion.
  std::vector<std::string> args = {"-c", kCompleteScript, "complete",
                                   SourceFile("completion/" + program), program};
  args.insert(args.end(), words.begin(), words.end());
  const ProgramRun run = RunProgram("/bin/bash", args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // A completion function can print an error and still end with status 0, so its error output is
  // checked as well.
  EXPECT_EQ(run.err, "");
  Words offered;
  std::istringstream lines(run.out);
  // With nothing to offer, printf still prints one empty line, which must not count as an offer.
  // Splitting at line ends only keeps an offer with spaces, such as "PIN pad", in one piece.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) offered.insert(line);
  return offered;
}

std::vector<ProgramOptions> CompletedPrograms() {
  std::vector<ProgramOptions> programs = AllProgramOptions();
  std::erase_if(programs,
                [](const ProgramOptions& program) { return program.program == "tarvok"; });
  return programs;
}

// The set expected wherever options are offered. It holds no short forms, so a completion that
// offered "-f" beside "--filter" would fail the comparison.
Words LongForms(const ProgramOptions& program) {
  Words forms;
  for (const ListedOption& option : program.options) forms.insert("--" + option.long_name);
  return forms;
}

std::vector<std::string> Spellings(const ListedOption& option) {
  std::vector<std::string> spellings = {"--" + option.long_name};
  if (!option.short_name.empty()) spellings.push_back("-" + option.short_name);
  return spellings;
}

TEST(Completion, OffersExactlyTheOptionsOfTheDescription) {
  for (const ProgramOptions& program : CompletedPrograms()) {
    SCOPED_TRACE(program.program);
    EXPECT_EQ(Complete(program.program, {"-"}), LongForms(program));
    Words filter_options;
    for (const std::string& word : LongForms(program))
      if (word.starts_with("--fil")) filter_options.insert(word);
    EXPECT_THAT(filter_options, testing::Contains("--filter"));
    EXPECT_EQ(Complete(program.program, {"--fil"}), filter_options);
  }
}

TEST(Completion, ExpectsAValueAfterEachOptionThatTakesOne) {
  for (const ProgramOptions& program : CompletedPrograms()) {
    SCOPED_TRACE(program.program);
    for (const ListedOption& option : program.options) {
      // Both spellings are tried, since a completion may know that "--filter" takes a value and
      // miss "-f".
      for (const std::string& spelling : Spellings(option)) {
        SCOPED_TRACE(spelling);
        // The word at the cursor is "--". After an option with a value it stands in the value's
        // place, so nothing may be offered; after a plain switch it begins a new option, and the
        // full list is due, the switch just given included.
        const Words offered = Complete(program.program, {spelling, "--"});
        EXPECT_EQ(offered, option.value.empty() ? LongForms(program) : Words{});
      }
    }
  }
}

TEST(Completion, OffersTheWordsAValueCanBe) {
  struct Choices {
    std::string program, option;
    Words words;
  };
  // tarvok-cli names the choices in the value ("off|required|allowed");
  // mossel in the description.
  std::vector<Choices> table = {
      {"mossel", "optimize", {"d", "m"}},
      {"mossel", "test-exception", {"a", "m", "0", "b", "c"}},
      {"mossel", "key", {"sha1", "ntlm", "word"}},
  };
  for (const ProgramOptions& program : CompletedPrograms()) {
    for (const ListedOption& option : program.options) {
      // A value without '|' names no fixed choices and is skipped; "off|required|allowed" is split
      // into three words.
      if (option.value.find('|') == std::string::npos) continue;
      Words words;
      std::istringstream names(option.value);
      for (std::string name; std::getline(names, name, '|');) words.insert(name);
      table.push_back({program.program, option.long_name, words});
    }
  }
  ASSERT_GT(table.size(), 2u) << "tarvok-cli lists no option with choices";
  for (const Choices& choices : table) {
    SCOPED_TRACE(choices.program + " --" + choices.option);
    const std::string option = "--" + choices.option;
    // Bash by default breaks words at '=', so "--key=sha1" reaches the function as "--key", "="
    // and "sha1". The value must therefore be completed both directly after the option and after a
    // separate "=".
    EXPECT_EQ(Complete(choices.program, {option, ""}), choices.words);
    EXPECT_EQ(Complete(choices.program, {option, "=", ""}), choices.words);
    // The set is sorted, so for "key" this is "ntlm". Typed in full, it must be offered alone,
    // which holds as long as no other choice begins with it.
    const std::string first = *choices.words.begin();
    EXPECT_EQ(Complete(choices.program, {option, "=", first}), Words{first});
  }
}

TEST(Completion, OffersFilesForFileValuesAndTheListToCheck) {
  const TempDir dir;
  WriteText(dir, "words.bloom", "");
  const std::string prefix = dir.File("wor");
  const Words file = {dir.File("words.bloom")};
  struct Case {
    std::string program;
    std::vector<std::string> words;
    Words offered;
  };
  const std::vector<Case> cases = {
      {"tarvok-cli", {"--filter", prefix}, file},
      {"tarvok-cli", {"-f", prefix}, file},
      {"tarvok-cli", {"--check", prefix}, file},
      {"tarvok-cli", {"--check", "--paranoid", prefix}, file},
      // Without --check tarvok-cli takes no file.
      {"tarvok-cli", {"-n", "5", prefix}, {}},
      {"mossel", {"--filter", prefix}, file},
      {"mossel", {"-E", prefix}, file},
      {"mossel", {"--count-in-dict", prefix}, file},
      {"mossel", {"-c", prefix}, file},
      {"mossel", {"-H", prefix}, file},
      {"mossel", {"--create-from-hashes", dir.File("a"), prefix}, file},
      {"mossel", {"-H", dir.File("a"), "-q", prefix}, {}},
      {"mossel", {"--filter-ca-file", prefix}, file},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.program + " " + test.words[0]);
    EXPECT_EQ(Complete(test.program, test.words), test.offered);
  }
}

TEST(Completion, OffersTheNamesOfTheSavedPresets) {
  const TempDir dir;
  // Two keys lie under Presets and one, Prefs, beside it; the expected sets leave out Prefs, so
  // only the names below Presets may be offered. "PIN pad" checks that a name with a space stays
  // whole.
  WriteText(
      dir, "config/tarvok/registry.reg",
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\r\n\"NumOfPass\"=dword:00000007\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\PIN pad]\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\Pay-site]\r\n");
  // The started bash gets a copy of this process's environment, so the variable must be set before
  // Complete runs.
  setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
  EXPECT_EQ(Complete("tarvok-cli", {"--preset", ""}), (Words{"PIN pad", "Pay-site"}));
  // "PIN pad" also begins with P but not with "Pa", so a single name remains.
  EXPECT_EQ(Complete("tarvok-cli", {"-p", "Pa"}), Words{"Pay-site"});
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
