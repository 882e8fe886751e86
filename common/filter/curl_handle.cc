#include "common/filter/curl_handle.h"

#include <mutex>
#include <vector>

#include "common/filter/curl_library.h"

namespace {

// Idle handles kept at most: one per client of the busiest program (the
// lookups of tarvok-cli --check on several threads); more are cleaned up.
constexpr std::size_t kMostIdle = 8;

class IdleHandles {
 public:
  explicit IdleHandles(const CurlLibrary& curl) : m_curl(curl) {}
  ~IdleHandles() {
    for (CURL* handle : m_idle) m_curl.easy_cleanup(handle);
  }

  CURL* Take() {
    const std::lock_guard lock(m_mutex);
    if (m_idle.empty()) return m_curl.easy_init();
    CURL* handle = m_idle.back();
    m_idle.pop_back();
    return handle;
  }

  void Give(CURL* handle) {
    // No pointer into the source that used it (buffers, callbacks' data)
    // stays behind; the connections do.
    m_curl.easy_reset(handle);
    const std::lock_guard lock(m_mutex);
    if (m_idle.size() < kMostIdle) {
      m_idle.push_back(handle);
      return;
    }
    m_curl.easy_cleanup(handle);
  }

 private:
  const CurlLibrary& m_curl;
  std::mutex m_mutex;
  std::vector<CURL*> m_idle;
};

// Made after libcurl is loaded (a handle needs it), so gone before it.
IdleHandles& Pool(const CurlLibrary& curl) {
  static IdleHandles pool(curl);
  return pool;
}

}  // namespace

CurlHandle::CurlHandle(const CurlLibrary& curl) : m_curl(curl), m_handle(Pool(curl).Take()) {}

CurlHandle::~CurlHandle() {
  if (m_handle != nullptr) Pool(m_curl).Give(m_handle);
}
