#include "common/platform/os_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace {

class KernelEntropySource final : public EntropySource {
 public:
  void Fill(void* out, std::size_t size) override {
    auto* bytes = static_cast<std::uint8_t*>(out);
    while (size > 0) {
      const ssize_t got = getrandom(bytes, size, 0);
      if (got < 0) {
        if (errno == EINTR) continue;
        // A kernel without the call is a source that cannot be opened at
        // all; anything else is a failed read.
        if (errno == ENOSYS) throw std::runtime_error("CryptAcquireContext returns FALSE");
        throw std::runtime_error("CryptGenRandom");
      }
      bytes += got;
      size -= static_cast<std::size_t>(got);
    }
  }
};

}  // namespace

EntropySource& SystemEntropySource() {
  static KernelEntropySource source;
  return source;
}
