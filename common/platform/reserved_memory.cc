/*
 * Holds one private anonymous mapping from construction to destruction.
 */
#include "common/platform/reserved_memory.h"

#include <sys/mman.h>

#include <new>

// mmap rejects a length of zero, so an empty request maps one byte, and munmap gets the same size.
ReservedMemory::ReservedMemory(std::size_t size) : m_size(size == 0 ? 1 : size) {
  void* block = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  m_bytes = static_cast<std::uint8_t*>(block);
}

ReservedMemory::~ReservedMemory() { ::munmap(m_bytes, m_size); }
