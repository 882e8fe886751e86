// ReservedMemory: a range of address space that reads as zeros and takes
// memory only where it is written, a page at a time; so it may be as large
// as a file of which a process touches a few pages.
#pragma once

#include <cstddef>
#include <cstdint>

class ReservedMemory {
 public:
  // Reserves `size` bytes (at least one); throws std::bad_alloc.
  explicit ReservedMemory(std::size_t size);
  ReservedMemory(const ReservedMemory&) = delete;
  ReservedMemory& operator=(const ReservedMemory&) = delete;
  ~ReservedMemory();

  std::uint8_t* Bytes() const noexcept { return m_bytes; }

 private:
  std::uint8_t* m_bytes;
  std::size_t m_size;
};
