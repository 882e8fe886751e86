// The manual pages agree with the programs: every option each program's
// options description holds is documented with its short form, its value and
// its default, every documented option exists, the exit codes are those the
// --help lists, and groff sets every page without a warning.
#include "tests/package/man_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "gui/command_line.h"
#include "pam/module_options.h"
#include "tests/helpers/files.h"
#include "tests/helpers/program_run.h"
#include "tests/package/program_options.h"

namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

ManPage PageOf(const std::string& program) {
  return ManPage(ReadText(SourceFile("man/" + program + ".1")));
}

std::string Lower(std::string text) {
  // The character goes in as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Returns a pointer into `documented`, which must outlive it, or null when no entry has that long
// name. The first of several wins.
const ManOption* FindDocumented(const std::vector<ManOption>& documented, const std::string& name) {
  const auto found =
      std::find_if(documented.begin(), documented.end(),
                   [&](const ManOption& option) { return option.long_name == name; });
  return found == documented.end() ? nullptr : &*found;
}

TEST(ManPage, DocumentsEveryOptionOfTheProgramWithItsShortFormValueAndDefault) {
  // Captures what stands between "(default: " and the closing parenthesis: "(default: 20)" gives
  // "20", and the page's body must then say "default is 20".
  const std::regex default_text(R"(\(default: ([^)]+)\))");
  for (const ProgramOptions& program : AllProgramOptions()) {
    SCOPED_TRACE(program.program);
    // An empty listing, such as a failed --help run leaves, would otherwise pass with nothing
    // compared.
    ASSERT_FALSE(program.options.empty());
    const std::vector<ManOption> documented = PageOf(program.program).Options();
    for (const ListedOption& listed : program.options) {
      SCOPED_TRACE(listed.long_name);
      const ManOption* page = FindDocumented(documented, listed.long_name);
      // Fatal, because the checks below read through the pointer; it ends the whole test, so later
      // options and programs go unchecked.
      ASSERT_NE(page, nullptr) << "not in the manual page";
      EXPECT_EQ(page->short_name, listed.short_name);
      // This holds for "arg" too: the page must name some value wherever the program takes one,
      // and none for a switch.
      EXPECT_EQ(page->value.empty(), listed.value.empty());
      // Value names of our own ("FILE", "pronounceable|random") read the
      // same; the library's placeholder "arg" says nothing.
      if (listed.value != "arg") {
        EXPECT_EQ(Lower(page->value), Lower(listed.value));
      }
      std::smatch given;
      if (std::regex_search(listed.description, given, default_text)) {
        EXPECT_THAT(page->body, HasSubstr("default is " + given[1].str()));
      }
    }
  }
}

TEST(ManPage, DocumentsOnlyOptionsTheProgramHas) {
  for (const ProgramOptions& program : AllProgramOptions()) {
    SCOPED_TRACE(program.program);
    // Options returns its entries by value, so the loop may outlast the temporary page they were
    // read from.
    for (const ManOption& page : PageOf(program.program).Options()) {
      const bool listed = std::any_of(
          program.options.begin(), program.options.end(),
          [&](const ListedOption& option) { return option.long_name == page.long_name; });
      // The usage box of tarvok leaves out its test-exception option.
      if (program.program == "tarvok" && page.long_name == "test-exception") {
        // Parsing the option for real stands in for the listing here; the check below would fail
        // on it.
        TarvokOptions options;
        const char* const argv[] = {"tarvok", "--test-exception", "c"};
        options.Parse(3, argv);
        EXPECT_EQ(options.TestException(), 'c');
        continue;
      }
      EXPECT_TRUE(listed) << page.long_name << " is documented but the program has no such option";
    }
  }
}

TEST(ManPage, ListsTheExitCodesTheHelpLists) {
  for (const ProgramOptions& program : AllProgramOptions()) {
    // AllProgramOptions gives tarvok no exit codes, so its page is not looked at here.
    if (program.exit_codes.empty()) continue;
    SCOPED_TRACE(program.program);
    // The page needs a name: Entries returns a reference into it, which a temporary would take
    // along before the loop ran.
    const ManPage page = PageOf(program.program);
    std::vector<std::string> documented;
    for (const ManEntry& entry : page.Entries("EXIT STATUS")) documented.push_back(entry.tag);
    // Order is free, but each code must be matched by exactly one tag, so a code documented twice
    // fails.
    EXPECT_THAT(documented, UnorderedElementsAreArray(program.exit_codes));
  }
}

TEST(ManPage, ListsEveryOptionOfThePamModuleAndNoOther) {
  // Read directly, as PageOf looks for a section 1 page.
  const ManPage page(ReadText(SourceFile("man/pam_tarvok.8")));
  std::vector<std::string> documented;
  // Whole tags are compared, since Options would pass over module arguments, which have no leading
  // "--". An option named "filter" with the value "PATH" must be tagged "filter=PATH".
  for (const ManEntry& entry : page.Entries("OPTIONS")) documented.push_back(entry.tag);
  std::vector<std::string> taken;
  for (const OptionSyntax& option : ModuleOptionSyntax())
    taken.push_back(std::string(option.name) +
                    (option.value.empty() ? "" : "=" + std::string(option.value)));
  EXPECT_THAT(documented, UnorderedElementsAreArray(taken));
}

TEST(ManPage, SetsWithoutWarnings) {
  for (const char* name : {"tarvok.1", "tarvok-cli.1", "mossel.1", "pam_tarvok.8"}) {
    const std::string page = SourceFile(std::string("man/") + name);
    // "-ww" turns on all of groff's warnings and "-z" drops the formatted page, leaving only the
    // diagnostics.
    const ProgramRun run = RunProgram("/usr/bin/groff", {"-man", "-Tutf8", "-ww", "-z", page});
    EXPECT_EQ(run.exit_code, 0) << page;
    // A warning alone does not change groff's exit code, so standard error has to be empty as
    // well.
    EXPECT_EQ(run.err, "") << page;
  }
}

}  // namespace
