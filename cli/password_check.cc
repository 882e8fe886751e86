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
  LineReader lines(OpenList(options.check_list, stop.descriptor()), LineReader::kDefaultBuffer,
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
  std::string_view line;
  while (stop.Arrived() == 0 && !pool.Stopped()) {
    // The answers so far go out before waiting for more lines, so that a
    // program that feeds the list line by line gets each answer at once.
    if (!lines.WouldNotWait()) pool.Drain();
    if (stop.Arrived() != 0 || pool.Stopped()) break;
    const LineReader::Result result = lines.NextLine(line, kMaxPasswordLine);
    if (result == LineReader::Result::End) break;
    const std::uint64_t number = lines.LineNumber();
    if (result == LineReader::Result::TooLong) {
      pool.AddRefused(number,
                      "is longer than " + std::to_string(kMaxPasswordLine) + " bytes; not checked",
                      false);
      continue;
    }
    if (line.empty()) continue;
    switch (FaultOf(line, number == 1)) {
      case LineFault::None:
        pool.Add(number, line);
        break;
      case LineFault::ByteOrderMark:
        pool.AddRefused(
            1,
            "starts with a byte-order mark: the list must be plain text without one; nothing is checked",
            true);
        return Finish(pool);
      case LineFault::NulByte:
        // UTF-16 or UTF-32 text, or no text at all.
        pool.AddRefused(number, "holds a NUL byte: the list is not text; nothing more is checked",
                        true);
        return Finish(pool);
      case LineFault::LoneCarriageReturn:
        pool.AddRefused(
            number, "holds a carriage return that ends no line (only LF and CR LF do); not checked",
            false);
        break;
    }
  }
  return Finish(pool);
}
