/*
 * Sends text unbuffered, straight to the descriptors of standard output and standard error, and
 * hands failures back as errno values.
 */
#include "common/platform/standard_stream.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

int Descriptor(StandardStream stream) {
  return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

bool IsTerminal(StandardStream stream) { return ::isatty(Descriptor(stream)) == 1; }

int WriteToStandardStream(StandardStream stream, const char* text, std::size_t size) {
  const int fd = Descriptor(stream);
  while (size > 0) {
    const ssize_t written = ::write(fd, text, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take only part of the text; the next round sends what is left.
    text += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

void KeepRunningWhenOutputCloses() { ::signal(SIGPIPE, SIG_IGN); }
