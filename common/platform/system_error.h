// The calling thread's last system error and the system's text for an error
// number.
#pragma once

#include <cstddef>

// errno of the calling thread.
int LastSystemError() noexcept;

// Writes the system's text for `code` into `buffer` (always NUL-terminated,
// cut to fit) and returns its length; 0 when the system has no text.
std::size_t SystemErrorText(int code, char* buffer, std::size_t size) noexcept;
