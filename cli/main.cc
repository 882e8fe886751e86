// tarvok-cli: makes passwords with the password engine from the command line,
// or screens and rates a list of passwords. The exit codes are listed in its
// --help (cli_options.cc).
#include <boost/program_options/errors.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/console_observer.h"
#include "cli/password_check.h"
#include "cli/site_choice.h"
#include "common/platform/core_dumps.h"
#include "common/platform/standard_stream.h"
#include "common/platform/system_error.h"
#include "common/platform/termination_signals.h"
#include "common/support/module_version.h"
#include "engine/generation_run.h"
#include "presets/presets.h"

namespace {

constexpr int kFailureExitCode = 1;
constexpr int kCommandLineExitCode = 2;

int PrintVersion() {
  CModuleVersion version;
  version.LoadVersionInfo(nullptr);  // without values the lines stay empty
  const char* copyright = "";
  version.QueryValue("LegalCopyright", &copyright);
  std::printf("%s\n%s\n", version_text(version).c_str(), copyright);
  return 0;
}

int Generate(const CliOptions& options, const TerminationSignalFlag& stop) {
  // The progress line goes to a terminal only, and only when the records do
  // not go to the same screen.
  const bool progress = IsTerminal(StandardStream::Error) && !IsTerminal(StandardStream::Output);
  ConsoleObserver observer(stdout, stderr, options.tsv ? RecordFormat::Tsv : RecordFormat::Table,
                           options.settings.CalcQuality, progress, stop);
  FilterScreening screening(observer);
  screening.SetServedOptions(options.served);
  if (options.settings.Algorithm == GenerationAlgorithm::RandomCharacters)
    PrintRuleNotes(options.settings, stderr);
  const bool completed = RunGeneration(options.settings, observer, screening);
  // A filter that failed during the run has dropped passwords.
  return completed && !observer.FilterFailed() ? 0 : kFailureExitCode;
}

// Ctrl+C or SIGTERM ends a run after the current password and a check after
// the current line; what was made so far is printed in full, and the exit
// code is the one the shell reports for a program the signal ended.
int Run(const CliOptions& options) {
  switch (options.action) {
    case CliOptions::Action::Help:
      std::fputs(options.help.c_str(), stdout);
      return 0;
    case CliOptions::Action::Version:
      return PrintVersion();
    case CliOptions::Action::ListSites:
      PrintSites(stdout);
      return 0;
    case CliOptions::Action::Generate:
    case CliOptions::Action::Check:
      break;
  }
  const TerminationSignalFlag stop;
  const int exit_code = options.action == CliOptions::Action::Generate
                            ? Generate(options, stop)
                            : CheckPasswords(options, stop);
  return stop.Arrived() != 0 ? 128 + stop.Arrived() : exit_code;
}

// The settings of the named preset of the user's settings file, read when
// --preset asks for one. Damaged presets are left out with a note each on
// standard error; `presets` keeps what the result points into.
const GenerationSettings* FindUserPreset(const std::string& name, std::vector<Preset>& presets) {
  CModuleVersion version;
  version.LoadVersionInfo(nullptr);
  const std::optional<PresetStore> store = PresetStore::ForCurrentUser(version);
  if (!store) return nullptr;
  std::vector<std::string> notes;
  presets = store->Load(notes);
  for (const std::string& note : notes)
    std::fprintf(stderr, "tarvok-cli: note: %s\n", note.c_str());
  const Preset* preset = FindPreset(presets, name);
  return preset != nullptr ? &preset->settings : nullptr;
}

void ReportFailure(const char* text) {
  std::fflush(stdout);
  std::fprintf(stderr, "tarvok-cli: %s\n", text ? text : "Unknown system error");
}

}  // namespace

int main(int argc, char* argv[]) {
  CliOptions options;
  try {
    // Passwords live in this process's memory: no core file may take them
    // to the disk.
    DisableCoreDumps();
    std::vector<Preset> presets;
    options = ParseCommandLine(
        argc, argv, [&presets](const std::string& name) { return FindUserPreset(name, presets); });
  } catch (const boost::program_options::error& error) {
    std::fprintf(stderr, "tarvok-cli: %s\nTry 'tarvok-cli --help' for more information.\n",
                 error.what());
    return kCommandLineExitCode;
  } catch (const SystemError& error) {
    ReportFailure(error.message());
    return kFailureExitCode;
  }

  int exit_code = kFailureExitCode;
  try {
    exit_code = Run(options);
  } catch (const SystemError& error) {
    ReportFailure(error.message());
  } catch (const std::exception& error) {
    ReportFailure(error.what());
  }
  // Output that could not be written is a failure, whatever the work's result.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("tarvok-cli: writing to standard output");
    return kFailureExitCode;
  }
  return exit_code;
}
