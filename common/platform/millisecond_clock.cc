// The steady-clock implementation of MillisecondClock.
#include "common/platform/millisecond_clock.h"

#include <chrono>

namespace {

class SteadyClock final : public MillisecondClock {
 public:
  std::uint64_t Milliseconds() override {
    const auto since_epoch = std::chrono::steady_clock::now().time_since_epoch();
    // The cast drops the fraction: 1,999,999 nanoseconds give 1.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
  }
};

}  // namespace

MillisecondClock& SteadyMillisecondClock() {
  // Built on the first call, which the language makes safe from several threads; later calls share
  // it.
  static SteadyClock clock;
  return clock;
}
