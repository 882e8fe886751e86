// Overwrites memory that held secrets before it is freed or reused, in a way
// the compiler may not drop as a dead store.
#pragma once

#include <cstddef>

void WipeMemory(void* data, std::size_t size) noexcept;
