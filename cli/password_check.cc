#include "cli/password_check.h"

#include <cstdio>
#include <stdexcept>

#include "cli/console_observer.h"
#include "common/platform/system_error.h"
#include "common/support/line_reader.h"
#include "engine/filter_screening.h"
#include "engine/password_rating.h"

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
  ConsoleObserver observer(stdout, stderr, RecordFormat::EscapedTsv, settings.CalcQuality, false,
                           stop);
  FilterScreening screening(observer);
  const FilterState filter = screening.RefreshFilter(settings);
  if (filter == FilterState::Failed) return 1;
  if (const std::string_view caveat = screening.FilterCaveat(); !caveat.empty())
    std::fprintf(stderr, "tarvok-cli: %s: %.*s\n", settings.FilterFile.c_str(),
                 static_cast<int>(caveat.size()), caveat.data());
  RatingSteps rating = RatingStepsOf(settings, screening, filter);
  rating.guesses = true;

  bool flagged = false;
  bool skipped = false;
  PasswordRecord record;
  std::string_view line;
  for (;;) {
    // The answers so far go out before waiting for more lines, so that a
    // program that feeds the list line by line gets each answer at once.
    if (!lines.Buffered()) std::fflush(stdout);
    if (stop.Arrived() != 0) break;
    const LineReader::Result result = lines.NextLine(line, kMaxPasswordLine);
    if (result == LineReader::Result::End) break;
    if (result == LineReader::Result::TooLong) {
      std::fflush(stdout);
      std::fprintf(stderr, "tarvok-cli: line %llu is longer than %zu bytes; not checked\n",
                   static_cast<unsigned long long>(lines.LineNumber()), kMaxPasswordLine);
      skipped = true;
      continue;
    }
    if (line.empty()) continue;
    record.Password.assign(line);
    const std::uint32_t bits = ScreenAndRatePassword(record, rating);
    if (record.Status == PasswordStatus::CheckFailed) {
      std::fflush(stdout);
      std::fprintf(stderr, "tarvok-cli: line %llu could not be checked; the check stops there\n",
                   static_cast<unsigned long long>(lines.LineNumber()));
      return 1;
    }
    observer.AddRecord(record, bits);
    flagged =
        flagged || record.Status == PasswordStatus::Bad || record.Status == PasswordStatus::Unsafe;
  }
  if (skipped) return 1;
  return flagged ? kFlaggedExitCode : 0;
}
