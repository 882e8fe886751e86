// tarvok-cli: makes passwords with the password engine from the command line.
// The exit codes are listed in its --help (cli_options.cc).
#include <boost/program_options/errors.hpp>

#include <cstdio>
#include <exception>

#include "cli/cli_options.h"
#include "cli/console_observer.h"
#include "common/platform/standard_stream.h"
#include "common/platform/termination_signals.h"
#include "common/support/module_version.h"
#include "engine/generation_run.h"

namespace {

int PrintVersion() {
  CModuleVersion version;
  version.LoadVersionInfo(nullptr);  // without values the lines stay empty
  const char* copyright = "";
  version.QueryValue("LegalCopyright", &copyright);
  std::printf("%s\n%s\n", version_text(version).c_str(), copyright);
  return 0;
}

// The exit code of a program that a termination signal stopped early, as
// the shell reports one that the signal ended.
int InterruptedExitCode(int signal_number) { return 128 + signal_number; }

// Ctrl+C or SIGTERM ends the run after the current password; the passwords
// made so far are printed in full before the program exits.
int Generate(const CliOptions& options) {
  const TerminationSignalFlag stop;
  // The progress line goes to a terminal only, and only when the records do
  // not go to the same screen.
  const bool progress = IsTerminal(StandardStream::Error) && !IsTerminal(StandardStream::Output);
  ConsoleObserver observer(stdout, stderr, options.tsv, options.settings.CalcQuality, progress,
                           stop);
  FilterScreening screening(observer);
  const bool completed = RunGeneration(options.settings, observer, screening);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("tarvok-cli: writing the passwords");
    return 1;
  }
  if (stop.Arrived() != 0) return InterruptedExitCode(stop.Arrived());
  // A filter that failed during the run has dropped passwords.
  return completed && !observer.FilterFailed() ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  CliOptions options;
  try {
    options = ParseCommandLine(argc, argv);
  } catch (const boost::program_options::error& error) {
    std::fprintf(stderr, "tarvok-cli: %s\nTry 'tarvok-cli --help' for more information.\n",
                 error.what());
    return 2;
  }

  try {
    switch (options.action) {
      case CliOptions::Action::Help:
        std::fputs(options.help.c_str(), stdout);
        return 0;
      case CliOptions::Action::Version:
        return PrintVersion();
      case CliOptions::Action::Generate:
        return Generate(options);
    }
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "tarvok-cli: %s\n", error.what());
  }
  return 1;
}
