/*
 * Keeps the error number and its text in one heap block behind a bare text pointer, from which the
 * header is found by stepping back. Construction starts the count at one, copying and assigning
 * raise it, and Release, which assignment and destruction share, lowers it and frees the block
 * with the last holder. A null pointer is the empty error throughout.
 */
#include "common/platform/win32_error.h"

#include "common/platform/system_error.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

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

CWin32Error::CWin32Error() : CWin32Error(LastSystemError()) {}

CWin32Error::CWin32Error(int code) {
  char buffer[512];
  const std::size_t length = SystemErrorText(code, buffer, sizeof buffer);
  // A throwing new would raise std::bad_alloc in place of the error being built.
  void* memory = ::operator new(sizeof(BlockHeader) + length + 1, std::nothrow);
  if (memory == nullptr) return;  // stays empty
  auto* header = new (memory) BlockHeader{{1}, code, static_cast<std::uint32_t>(length)};
  char* text = reinterpret_cast<char*>(header + 1);
  std::memcpy(text, buffer, length);
  text[length] = '\0';
  m_text = text;
}

CWin32Error::CWin32Error(const CWin32Error& other) noexcept : m_text(other.m_text) {
  if (m_text != nullptr) HeaderOf(m_text)->references.fetch_add(1, std::memory_order_relaxed);
}

CWin32Error& CWin32Error::operator=(const CWin32Error& other) noexcept {
  const char* text = other.m_text;  // read first: `other` may be this object
  // Counted up before Release, or assigning an object to itself could free the block it is about
  // to keep.
  if (text != nullptr) HeaderOf(text)->references.fetch_add(1, std::memory_order_relaxed);
  Release();
  m_text = text;
  return *this;
}

CWin32Error::~CWin32Error() { Release(); }

void CWin32Error::Release() noexcept {
  if (m_text == nullptr) return;
  BlockHeader* header = HeaderOf(m_text);
  m_text = nullptr;
  // acq_rel makes the other copies' earlier use of the block happen before its deletion.
  if (header->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    header->~BlockHeader();
    ::operator delete(header);
  }
}

int CWin32Error::error_code() const noexcept {
  return m_text != nullptr ? HeaderOf(m_text)->code : -1;
}

const char* CWin32Error::message() const noexcept { return m_text; }
