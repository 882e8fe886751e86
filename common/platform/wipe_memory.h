// Overwrites memory that held secrets before it is freed or reused, in a way
// the compiler may not drop as a dead store.
#pragma once

#include <cstddef>

void WipeMemory(void* data, std::size_t size) noexcept;

// Overwrites the kWipedStackBytes of stack below the caller's frame, where
// the functions it called kept their locals: a routine of a library that
// spills the words of a secret into its frame and returns leaves them there
// for as long as no later call reaches as deep.
inline constexpr std::size_t kWipedStackBytes = 2048;
void WipeStackBelow() noexcept;
