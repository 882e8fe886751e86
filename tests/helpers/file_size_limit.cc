/*
 * Lowers the soft limits on file size and core files while an object lives, then puts back the
 * limits and signal action it found.
 */
#include "tests/helpers/file_size_limit.h"

#include <stdexcept>

FileSizeLimit::FileSizeLimit(std::uint64_t bytes, Beyond beyond) {
  if (getrlimit(RLIMIT_FSIZE, &m_size) != 0 || getrlimit(RLIMIT_CORE, &m_core) != 0)
    throw std::runtime_error("cannot read the limits");
  struct sigaction action {};
  action.sa_handler = beyond == Beyond::Fails ? SIG_IGN : SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Only the soft limits change, so the destructor can raise them again to the saved values
  // without privileges.
  rlimit size = m_size, core = m_core;
  size.rlim_cur = bytes;
  core.rlim_cur = 0;
  if (sigaction(SIGXFSZ, &action, &m_signal) != 0 || setrlimit(RLIMIT_CORE, &core) != 0 ||
      setrlimit(RLIMIT_FSIZE, &size) != 0)
    throw std::runtime_error("cannot set the limits");
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &m_size);
  setrlimit(RLIMIT_CORE, &m_core);
  sigaction(SIGXFSZ, &m_signal, nullptr);
}
