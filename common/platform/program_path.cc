/*
 * Resolves the running executable's link, growing the buffer until the path fits.
 */
#include "common/platform/program_path.h"

#include "common/platform/system_error.h"

#include <errno.h>
#include <unistd.h>

std::string ProgramPath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(kRunningProgramFile, path.data(), path.size());
    if (length < 0) throw SystemError();
    // Only a result shorter than the buffer is surely whole: 255 bytes pass at first, 256 bring
    // another round.
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);  // the path may have been cut: try again with more room
  }
}

const char* ProgramName() { return program_invocation_short_name; }
