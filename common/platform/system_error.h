// The calling thread's last system error, the system's text for an error
// number, and SystemError, the exception thrown when a system call fails: it
// carries the error number and the system's text for it in one shared,
// immutable block.
#pragma once

#include <cstddef>

// errno of the calling thread.
int LastSystemError() noexcept;

// Writes the system's text for `code` into `buffer` (always NUL-terminated,
// cut to fit) and returns its length; 0 when the system has no text.
std::size_t SystemErrorText(int code, char* buffer, std::size_t size) noexcept;

class SystemError {
 public:
  // Takes the calling thread's last system error (errno).
  SystemError();
  explicit SystemError(int code);
  // Copies share the block; its count changes atomically, so copies may live
  // on different threads. The block is freed when the last copy goes.
  SystemError(const SystemError& other) noexcept;
  SystemError& operator=(const SystemError& other) noexcept;
  ~SystemError();

  // The error number, or -1 for an empty error (the block could not be made).
  int error_code() const noexcept;
  // The system's text for the error, without a trailing line break; null for
  // an empty error.
  const char* message() const noexcept;

 private:
  void Release() noexcept;

  // Points at the text inside the block; the count, code and length lie just
  // before it.
  const char* m_text = nullptr;
};
