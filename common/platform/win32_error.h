// CWin32Error: the exception thrown when a system call fails. It carries the
// error number and the system's text for it in one shared, immutable block.
#pragma once

class CWin32Error {
 public:
  // Takes the calling thread's last system error (errno).
  CWin32Error();
  explicit CWin32Error(int code);
  // Copies share the block; its count changes atomically, so copies may live
  // on different threads. The block is freed when the last copy goes.
  CWin32Error(const CWin32Error& other) noexcept;
  CWin32Error& operator=(const CWin32Error& other) noexcept;
  ~CWin32Error();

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
