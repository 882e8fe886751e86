#include "common/platform/system_error.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// strerror_r comes in two forms: the GNU one returns the text (which may not
// be in the buffer), the POSIX one fills the buffer and returns a status.
[[maybe_unused]] const char* TextOf(char* result, char*) { return result; }
[[maybe_unused]] const char* TextOf(int status, char* buffer) { return status == 0 ? buffer : ""; }

// The words in front of the text; the block is this header, the text and its NUL.
struct BlockHeader {
  std::atomic<std::int32_t> references;
  std::int32_t code;
  std::uint32_t length;
};
static_assert(sizeof(BlockHeader) == 12);

BlockHeader* HeaderOf(const char* text) {
  return reinterpret_cast<BlockHeader*>(const_cast<char*>(text)) - 1;
}

}  // namespace

int LastSystemError() noexcept { return errno; }

std::size_t SystemErrorText(int code, char* buffer, std::size_t size) noexcept {
  if (size == 0) return 0;
  buffer[0] = '\0';
  const int saved = errno;
  const char* text = TextOf(strerror_r(code, buffer, size), buffer);
  errno = saved;
  const std::size_t length = strnlen(text, size - 1);
  if (text != buffer) std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return length;
}

SystemError::SystemError() : SystemError(LastSystemError()) {}

SystemError::SystemError(int code) {
  char buffer[512];
  const std::size_t length = SystemErrorText(code, buffer, sizeof buffer);
  void* memory = ::operator new(sizeof(BlockHeader) + length + 1, std::nothrow);
  if (memory == nullptr) return;  // stays empty
  auto* header = new (memory) BlockHeader{{1}, code, static_cast<std::uint32_t>(length)};
  char* text = reinterpret_cast<char*>(header + 1);
  std::memcpy(text, buffer, length);
  text[length] = '\0';
  m_text = text;
}

SystemError::SystemError(const SystemError& other) noexcept : m_text(other.m_text) {
  if (m_text != nullptr) HeaderOf(m_text)->references.fetch_add(1, std::memory_order_relaxed);
}

SystemError& SystemError::operator=(const SystemError& other) noexcept {
  const char* text = other.m_text;  // read first: `other` may be this object
  if (text != nullptr) HeaderOf(text)->references.fetch_add(1, std::memory_order_relaxed);
  Release();
  m_text = text;
  return *this;
}

SystemError::~SystemError() { Release(); }

void SystemError::Release() noexcept {
  if (m_text == nullptr) return;
  BlockHeader* header = HeaderOf(m_text);
  m_text = nullptr;
  if (header->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    header->~BlockHeader();
    ::operator delete(header);
  }
}

int SystemError::error_code() const noexcept {
  return m_text != nullptr ? HeaderOf(m_text)->code : -1;
}

const char* SystemError::message() const noexcept { return m_text; }
