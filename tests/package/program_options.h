// The options of tarvok, tarvok-cli and mossel as each program's own options
// description lists them, for the tests that hold the manual pages and the
// shell completions to them.
#pragma once

#include <string>
#include <vector>

struct ListedOption {
  std::string long_name;    // "filter"
  std::string short_name;   // "f"; empty when the option has none
  std::string value;        // the value's name ("arg", "FILE"); empty for a switch
  std::string description;  // its lines joined by blanks
};

struct ProgramOptions {
  std::string program;
  std::vector<ListedOption> options;
  // The exit codes the program's --help lists; empty when it lists none.
  std::vector<std::string> exit_codes;
};

// The options of one listing in the options library's format: a line per
// option, "  -f [ --filter ] arg  description" or "  --tsv  description",
// and the description's further lines indented below it.
std::vector<ListedOption> ParseOptionListing(const std::string& listing);

// The three programs: mossel and tarvok from their descriptions in this
// process, tarvok-cli from the --help of the built program. tarvok's usage
// listing leaves out its test-exception option, which is not included.
std::vector<ProgramOptions> AllProgramOptions();

// The source tree's file at `path` (such as "man/mossel.1").
std::string SourceFile(const std::string& path);
