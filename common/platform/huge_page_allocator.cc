/*
 * Splits requests by size between malloc and mmap; a block carries no mark of its origin, so
 * FreeLarge needs the same size that AllocateLarge was given.
 */
#include "common/platform/huge_page_allocator.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;

}  // namespace

void* AllocateLarge(std::size_t size) {
  if (size < kHugePage) {
    // malloc(0) may return null, which would pass for a failure.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  ::madvise(block, size, MADV_HUGEPAGE);  // only advice: without huge pages it still works
  return block;
}

void FreeLarge(void* block, std::size_t size) noexcept {
  if (size < kHugePage) {
    std::free(block);
  } else {
    ::munmap(block, size);
  }
}
