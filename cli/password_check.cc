#include "cli/password_check.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/console_observer.h"
#include "common/platform/system_error.h"
#include "common/support/line_reader.h"
#include "engine/filter_screening.h"
#include "engine/password_rating.h"

namespace {

// How a line of the list fails to be a password, if it does.
enum class LineFault { None, ByteOrderMark, NulByte, LoneCarriageReturn };

// The byte-order marks of UTF-8, UTF-16 and UTF-32 (little-endian UTF-32
// begins like UTF-16's).
constexpr std::string_view kByteOrderMarks[] = {
    "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", {"\0\0\xFE\xFF", 4}};

LineFault FaultOf(std::string_view line, bool first) {
  if (first)
    for (const std::string_view mark : kByteOrderMarks)
      if (line.starts_with(mark)) return LineFault::ByteOrderMark;
  if (line.find('\0') != std::string_view::npos) return LineFault::NulByte;
  // The reader takes the CR of a CR LF away; one left ends no line.
  if (line.find('\r') != std::string_view::npos) return LineFault::LoneCarriageReturn;
  return LineFault::None;
}

// Names a line that is not checked on standard error, after the records so far.
void ReportLine(std::uint64_t number, const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "tarvok-cli: line %llu %s\n", static_cast<unsigned long long>(number),
               what.c_str());
}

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
      ReportLine(lines.LineNumber(),
                 "is longer than " + std::to_string(kMaxPasswordLine) + " bytes; not checked");
      skipped = true;
      continue;
    }
    if (line.empty()) continue;
    switch (FaultOf(line, lines.LineNumber() == 1)) {
      case LineFault::None:
        break;
      case LineFault::ByteOrderMark:
        ReportLine(
            1,
            "starts with a byte-order mark: the list must be plain text without one; nothing is checked");
        return 1;
      case LineFault::NulByte:
        // UTF-16 or UTF-32 text, or no text at all.
        ReportLine(lines.LineNumber(),
                   "holds a NUL byte: the list is not text; nothing more is checked");
        return 1;
      case LineFault::LoneCarriageReturn:
        ReportLine(lines.LineNumber(),
                   "holds a carriage return that ends no line (only LF and CR LF do); not checked");
        skipped = true;
        continue;
    }
    record.Password.assign(line);
    const std::uint32_t bits = ScreenAndRatePassword(record, rating);
    if (record.Status == PasswordStatus::CheckFailed) {
      ReportLine(lines.LineNumber(), "could not be checked; the check stops there");
      return 1;
    }
    observer.AddRecord(record, bits);
    flagged =
        flagged || record.Status == PasswordStatus::Bad || record.Status == PasswordStatus::Unsafe;
  }
  if (skipped) return 1;
  return flagged ? kFlaggedExitCode : 0;
}
