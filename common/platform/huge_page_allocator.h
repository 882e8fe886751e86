// An allocator for the large arrays of a dictionary: blocks of 2 MiB and
// more are mapped on their own and asked to be backed by huge pages, since
// walking words in sorted order touches them at random and would otherwise
// miss the TLB on nearly every word.
#pragma once

#include <cstddef>
#include <new>

// Allocates `size` bytes, uninitialised; throws std::bad_alloc.
void* AllocateLarge(std::size_t size);
void FreeLarge(void* block, std::size_t size) noexcept;

template <typename T>
struct HugePageAllocator {
  using value_type = T;
  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(AllocateLarge(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { FreeLarge(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const noexcept {
    return true;
  }
};
