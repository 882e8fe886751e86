#include "cli/password_check.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Waits for every line handed over; the exit code of the check.
int Finish(CheckPool& pool) {
  pool.Drain();
  if (pool.Failed() || pool.Skipped()) return 1;
  return pool.Flagged() ? kFlaggedExitCode : 0;
}

}  // namespace

int CheckPasswords(const CliOptions& options, const TerminationSignalFlag& stop) {
  const GenerationSettings& settings = options.settings;
  LineReader list(OpenList(options.check_list, stop.descriptor()), LineReader::kDefaultBuffer,
                  stop.descriptor());
  // The first worker's filter is opened here, so that a file that cannot be
  // used is reported before any line is read.
  auto first = std::make_unique<WorkerScreening>(options.served);
  const FilterState filter = first->screening().RefreshFilter(settings);
  if (filter == FilterState::Failed) {
    std::fputs(first->TakeMessages().c_str(), stderr);
    return 1;
  }
  if (const std::string_view caveat = first->screening().FilterCaveat(); !caveat.empty())
    std::fprintf(stderr, "tarvok-cli: %s: %.*s\n", settings.FilterFile.c_str(),
                 static_cast<int>(caveat.size()), caveat.data());

  const CheckPool::Steps steps{settings, options.served, filter == FilterState::Ready,
                               options.guesses};
  CheckPool pool(steps, std::move(first), options.jobs, stop, stdout, stderr);
  LineReader::Lines lines;
  while (stop.Arrived() == 0 && !pool.Stopped()) {
    // The answers so far go out before waiting for more lines, so that a
    // program that feeds the list line by line gets each answer at once.
    if (!list.WouldNotWait()) pool.Drain();
    if (stop.Arrived() != 0 || pool.Stopped()) break;
    const LineReader::Result result = list.NextLines(lines, pool.ChunkBytes());
    if (result == LineReader::Result::End) break;
    if (result == LineReader::Result::TooLong)
      pool.AddTooLong(lines.first_number);
    else
      pool.Add(lines.first_number, lines.bytes);
  }
  return Finish(pool);
}
