// CurlHandle: an easy handle of libcurl lent by a pool of the process. When
// it goes, its options are reset and it goes back to the pool with its open
// connections, so that the next request to the same server in the process
// (PAM's preliminary check and then the change, a filter opened again after
// it changed on the server) needs no new connection or TLS handshake.
// libcurl reuses a connection only for a request of the same TLS settings.
#pragma once

struct CurlLibrary;

class CurlHandle {
 public:
  // A handle from the pool, or a new one; Get() is null when libcurl could
  // not make one.
  explicit CurlHandle(const CurlLibrary& curl);
  ~CurlHandle();
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;

  // libcurl's CURL, which its header declares as void.
  void* Get() const { return m_handle; }

 private:
  const CurlLibrary& m_curl;
  void* m_handle;
};
