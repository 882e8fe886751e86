#include "common/platform/process_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Touching a block larger than anything the test program held before
// raises the peak by about its size, and the peak never falls.
TEST(ProcessMemory, ThePeakFollowsTheMemoryTheProcessTouches) {
  constexpr std::size_t kBlock = 64 << 20;
  const std::uint64_t before = PeakResidentBytes();
  EXPECT_GT(before, 0u);
  {
    const auto block = std::make_unique<char[]>(kBlock);
    std::memset(block.get(), 1, kBlock);
    EXPECT_GE(PeakResidentBytes(), before + kBlock / 2);
  }
  EXPECT_GE(PeakResidentBytes(), before + kBlock / 2);
}

}  // namespace
