#include "common/platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace {

// strerror_r comes in two forms: the GNU one returns the text (which may not
// be in the buffer), the POSIX one fills the buffer and returns a status.
[[maybe_unused]] const char* TextOf(char* result, char*) { return result; }
[[maybe_unused]] const char* TextOf(int status, char* buffer) { return status == 0 ? buffer : ""; }

}  // namespace

int LastSystemError() noexcept { return errno; }

std::size_t SystemErrorText(int code, char* buffer, std::size_t size) noexcept {
  if (size == 0) return 0;
  buffer[0] = '\0';
  const int saved = errno;
  const char* text = TextOf(strerror_r(code, buffer, size), buffer);
  errno = saved;
  const std::size_t length = strnlen(text, size - 1);
  if (text != buffer) std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return length;
}
