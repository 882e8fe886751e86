// Each fault is raised by real instructions in a function of its own that is
// never inlined, and is kept from the sanitizers, so that it reaches the
// fault translator in every build.
#include "common/fault/test_exception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "common/fault/fault_translator.h"
#include "common/platform/fault_codes.h"

namespace {

constexpr std::size_t kArenaSize = 64 * 1024;
constexpr std::size_t kAllocationSize = 32 * 1024;

volatile int g_division_total = 0;

// 0/10 + 1/9 + ... + 9/1, then 10/0.
__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) void divide_by_zero() {
  for (int step = 0; step <= 10; ++step) {
    volatile int i = step;  // read back at run time: the division is not folded away
    g_division_total = g_division_total + i / (10 - i);
  }
}

__attribute__((noinline, no_sanitize("address", "null"))) void write_to_address_zero() {
  volatile std::uintptr_t zero = 0;
  *reinterpret_cast<volatile char*>(zero) = 0;
}

__attribute__((noinline)) void breakpoint() { asm volatile("int3"); }

// A fixed-size arena that raises the no-memory fault, with the size asked
// for, when a block does not fit. Each block carries a small header, so two
// halves of the arena never both fit.
class FaultingArena {
 public:
  explicit FaultingArena(std::size_t size)
      : m_memory(std::make_unique<std::byte[]>(size)), m_size(size) {}

  void* allocate(std::size_t size) {
    const std::size_t needed =
        kBlockHeader + (size + kBlockHeader - 1) / kBlockHeader * kBlockHeader;
    if (needed > m_size - m_used) raise_structured_exception(fault_code::kNoMemory, {size});
    std::byte* block = m_memory.get() + m_used + kBlockHeader;
    m_used += needed;
    return block;
  }

 private:
  static constexpr std::size_t kBlockHeader = 16;
  std::unique_ptr<std::byte[]> m_memory;
  std::size_t m_size;
  std::size_t m_used = 0;
};

__attribute__((noinline)) void exhaust_arena() {
  FaultingArena arena(kArenaSize);
  arena.allocate(kAllocationSize);
  arena.allocate(kAllocationSize);
}

}  // namespace

void test_exception(char c) {
  switch (c) {
    case '0':
      divide_by_zero();
      break;
    case 'a':
      write_to_address_zero();
      break;
    case 'b':
      breakpoint();
      break;
    case 'c':
      throw std::logic_error("Test C++ Exception");
    case 'm':
      exhaust_arena();
      break;
  }
  throw 0;
}
