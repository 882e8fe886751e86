#include "common/platform/wipe_memory.h"

#include <string.h>

void WipeMemory(void* data, std::size_t size) noexcept {
  if (size != 0) ::explicit_bzero(data, size);
}

// Not inlined, so that its frame lies where the frames of the caller's
// callees lay; not instrumented, so that AddressSanitizer keeps the array in
// that frame rather than on a stack of its own.
__attribute__((noinline, no_sanitize("address"))) void WipeStackBelow() noexcept {
  unsigned char below[kWipedStackBytes];
  WipeMemory(below, sizeof below);
}
