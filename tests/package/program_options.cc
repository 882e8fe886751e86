#include "tests/package/program_options.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "gui/window/command_line.h"
#include "mossel/options.h"
#include "tests/helpers/program_run.h"

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A line that goes on the description of the option above it.
bool IsContinuation(const std::string& line) { return line.starts_with("          "); }

// The codes of the "Exit codes:" block of a --help text: lines "  N  text".
std::vector<std::string> ListedExitCodes(const std::string& help) {
  std::vector<std::string> codes;
  std::istringstream lines(help.substr(std::min(help.find("\nExit codes:"), help.size())));
  const std::regex code_line(R"(^  (\d+) .*)");
  std::smatch match;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, match, code_line)) codes.push_back(match[1]);
  return codes;
}

std::string Help(const std::string& program, const char* option) {
  const ProgramRun run = RunProgram(std::string(PROGRAMS_BINARY_DIR) + "/" + program, {option});
  return run.exit_code == 0 ? run.out : "";
}

}  // namespace

std::vector<ListedOption> ParseOptionListing(const std::string& listing) {
  // The library writes "  " + name + " " + the value's name, so exactly one
  // blank after the name means that a value follows; a switch has at least
  // two blanks before its description.
  const std::regex option_line(R"(^  (?:-(\S) \[ --([\w-]+) \]|--([\w-]+))(?: (\S+))?\s*(.*)$)");
  std::vector<ListedOption> options;
  std::istringstream lines(listing);
  std::smatch match;
  bool in_option = false;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, match, option_line)) {
      options.push_back({match[2].matched ? match[2].str() : match[3].str(), match[1], match[4],
                         Trimmed(match[5])});
      in_option = true;
    } else if (in_option && IsContinuation(line)) {
      std::string& description = options.back().description;
      description += (description.empty() ? "" : " ") + Trimmed(line);
    } else {
      in_option = false;
    }
  }
  return options;
}

std::vector<ProgramOptions> AllProgramOptions() {
  std::ostringstream mossel_listing;
  const MosselOptions mossel;
  mossel_listing << mossel.Usage() << mossel.Advanced();

  const std::string cli_help = Help("cli/tarvok-cli", "--help");
  return {
      {"tarvok", ParseOptionListing(TarvokOptions().UsageListing()), {}},
      {"tarvok-cli", ParseOptionListing(cli_help), ListedExitCodes(cli_help)},
      {"mossel", ParseOptionListing(mossel_listing.str()),
       ListedExitCodes(Help("mossel/mossel", "--help"))},
  };
}

std::string SourceFile(const std::string& path) { return std::string(SOURCE_DIR) + "/" + path; }
