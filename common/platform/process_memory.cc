/*
 * Reads the peak resident set from the kernel's text status of this process, and throws for a
 * missing file, field or number rather than returning zero.
 */
#include "common/platform/process_memory.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/atomic_file.h"
#include "common/platform/system_error.h"

namespace {

// The kernel's status file lists the peak as "VmHWM:    1234 kB".
constexpr char kStatusFile[] = "/proc/self/status";
// The leading newline ties the match to the start of a line.
constexpr std::string_view kPeakField = "\nVmHWM:";

}  // namespace

std::uint64_t PeakResidentBytes() {
  const std::optional<std::string> status = ReadFileIfExists(kStatusFile);
  if (!status) throw SystemError(ENOENT);
  const std::size_t field = status->find(kPeakField);
  if (field == std::string::npos) throw SystemError(ENODATA);
  const std::size_t digits = status->find_first_not_of(" \t", field + kPeakField.size());
  std::uint64_t kilobytes = 0;
  const char* end = status->data() + status->size();
  if (digits == std::string::npos ||
      std::from_chars(status->data() + digits, end, kilobytes).ec != std::errc())
    throw SystemError(ENODATA);
  // The kernel's kB is 1024 bytes, so 1234 kB gives 1263616.
  return kilobytes * 1024;
}
