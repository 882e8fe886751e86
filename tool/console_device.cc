/*
 * Writes a block in as many calls as it takes, repeating one that a signal interrupted; any other
 * error drops the rest.
 */
#include "tool/console_device.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

std::streamsize ConsoleDevice::write(const char* text, std::streamsize count) {
  std::size_t left = static_cast<std::size_t>(count);
  while (left > 0) {
    const ssize_t written = ::write(m_fd, text, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text += written;
    left -= static_cast<std::size_t>(written);
  }
  return count;
}
