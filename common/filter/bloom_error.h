// The filter library's error codes, their fixed messages and bloom_exception,
// which carries one code. Constructing and reading it never allocates.
#pragma once

#include <cstdint>
#include <exception>

enum bloom_error_code : std::int32_t {
  BLOOM_NO_ERROR = 0,
  BLOOM_NOT_OPENED = 1,
  BLOOM_NOT_LOADED = 2,
  BLOOM_ALREADY_OPENED = 3,
  BLOOM_ALREADY_LOADED = 4,
  BLOOM_UNKNOWN_FORMAT = 5,
  BLOOM_UNSUPPORTED_VERSION = 6,
  BLOOM_ILLEGAL_OPERATION = 7,
  BLOOM_CORRUPTED = 8,
  BLOOM_COMPATIBLE_DIGESTSIZE = 9,
  BLOOM_HASH_DIGESTSIZE = 10,
};

// The message of a code; "Unknown error" for any value outside 0 to 10.
const char* bloom_error_text(std::int32_t code) noexcept;

class bloom_exception : public std::exception {
 public:
  explicit bloom_exception(std::int32_t code) noexcept
      : m_message(bloom_error_text(code)), m_code(code) {}

  const char* what() const noexcept override { return m_message; }
  std::int32_t code() const noexcept { return m_code; }

 private:
  const char* m_message;  // static text, never owned
  std::int32_t m_code;
};
