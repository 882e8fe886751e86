#include "cli/password_check.h"

#include <cstdio>
#include <stdexcept>

#include "cli/check_pool.h"
#include "common/platform/system_error.h"
#include "common/support/line_reader.h"
#include "engine/filter_screening.h"

namespace {

// The list's failures to open name the list.
FileDescriptor OpenList(const std::string& name, int stop) {
  try {
    return OpenInputStream(name, stop);
  } catch (const SystemError& error) {
    throw std::runtime_error(name + ": " + (error.message() ? error.message() : ""));
  }
}

}  // namespace

int CheckPasswords(const CliOptions& options, const TerminationSignalFlag& stop) {
  const GenerationSettings& settings = options.settings;
  LineReader lines(OpenList(options.check_list, stop.descriptor()), LineReader::kDefaultBuffer,
                   stop.descriptor());
  // The first worker's filter is opened here, so that a file that cannot be
  // used is reported before any line is read.
  auto first = std::make_unique<WorkerScreening>();
  const FilterState filter = first->screening().RefreshFilter(settings);
  if (filter == FilterState::Failed) {
    std::fputs(first->TakeMessages().c_str(), stderr);
    return 1;
  }
  if (const std::string_view caveat = first->screening().FilterCaveat(); !caveat.empty())
    std::fprintf(stderr, "tarvok-cli: %s: %.*s\n", settings.FilterFile.c_str(),
                 static_cast<int>(caveat.size()), caveat.data());

  const CheckPool::Steps steps{settings, filter == FilterState::Ready, options.guesses};
  CheckPool pool(steps, std::move(first), options.jobs, stop, stdout, stderr);
  std::string_view line;
  while (stop.Arrived() == 0 && !pool.Stopped()) {
    // The answers so far go out before waiting for more lines, so that a
    // program that feeds the list line by line gets each answer at once.
    if (!lines.WouldNotWait()) pool.Drain();
    if (stop.Arrived() != 0 || pool.Stopped()) break;
    const LineReader::Result result = lines.NextLine(line, kMaxPasswordLine);
    if (result == LineReader::Result::End) break;
    if (result == LineReader::Result::TooLong)
      pool.AddTooLong(lines.LineNumber());
    else if (!line.empty())
      pool.Add(lines.LineNumber(), line);
  }
  pool.Drain();
  if (pool.Failed() || pool.Skipped()) return 1;
  return pool.Flagged() ? kFlaggedExitCode : 0;
}
