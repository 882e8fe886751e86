#include "common/platform/wipe_memory.h"

#include <string.h>

void WipeMemory(void* data, std::size_t size) noexcept {
  if (size != 0) ::explicit_bzero(data, size);
}
