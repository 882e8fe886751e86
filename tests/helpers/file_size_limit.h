// A limit on the size of the files this process and the programs it starts
// may write, for tests of what a failing write leaves behind.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

class FileSizeLimit {
 public:
  // What a write beyond the limit does: fail with EFBIG ("File too large"),
  // or end the process with SIGXFSZ, as a signal would at any moment.
  enum class Beyond { Fails, Kills };

  // Core files are switched off while the limit holds, so that a process
  // the signal ends leaves none behind.
  FileSizeLimit(std::uint64_t bytes, Beyond beyond);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_size{};
  rlimit m_core{};
  struct sigaction m_signal {};
};
