// HttpRangeSource: a filter file on a web server, read with HTTP Range
// requests through libcurl (loaded at run time). Opening asks for the
// header page, conditionally when a cached description of the filter
// exists; every later request names the version it was opened on (If-Match
// with its ETag, or If-Unmodified-Since), so that a filter replaced on the
// server throws ServedFilterChanged instead of mixing two versions.
//
// What the server sees: the address of the host, the byte ranges asked for
// (the header, the index and one page per lookup), the user agent "tarvok"
// and the validators of its own responses; no cookie, no user name, nothing
// else about the password.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "common/filter/byte_range_source.h"
#include "common/filter/curl_handle.h"
#include "common/filter/description_cache.h"
#include "common/filter/served_filter_options.h"

struct CurlLibrary;

class HttpRangeSource final : public ByteRangeSource {
 public:
  // Fetches the first page of the filter at `url` (or revalidates the
  // cached one). Throws ServedFilterError naming the URL for a URL with a
  // user name, a server that cannot be reached or does not answer in time,
  // an answer other than a partial one (a server that ignores Range is cut
  // off at its status line), or a partial answer of other bytes than asked.
  // With `use_cache` false the cache is neither read nor trusted, only
  // written.
  HttpRangeSource(std::string url, const ServedFilterOptions& options, bool use_cache = true);
  ~HttpRangeSource() override;
  HttpRangeSource(const HttpRangeSource&) = delete;
  HttpRangeSource& operator=(const HttpRangeSource&) = delete;

  // One request for the range; ServedFilterChanged when the server's file
  // is no longer the one opened, ServedFilterError for any other failure.
  std::size_t ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const override;
  // From memory or the cache folder when either holds the range for this
  // version, else as ReadAt and then kept in both at once.
  std::size_t ReadDescriptionAt(void* buffer, std::size_t size,
                                std::uint64_t offset) const override;
  std::uint64_t Length() const override { return m_description.length; }
  FileState State() const override { return FileState{0, 0, m_description.length, 0}; }

  // Body bytes and requests received since the source opened.
  std::uint64_t BytesFetched() const { return m_bytesFetched; }
  std::uint64_t Requests() const { return m_requests; }

 private:
  struct Response;
  enum class Condition { None, SameVersion, Revalidate };

  // One GET of `size` bytes (at least 1) at `offset` into `response`.
  void Fetch(std::uint64_t offset, std::size_t size, Condition condition, Response& response) const;
  // Copies a partial answer for the range into `buffer` after checking it.
  std::size_t Take(const Response& response, void* buffer, std::uint64_t offset,
                   std::size_t size) const;
  [[noreturn]] void Fail(const std::string& what) const;

  const CurlLibrary& m_curlLibrary;
  std::string m_url;
  DescriptionCache m_cache;
  bool m_useCache;                        // whether kept ranges may be read
  mutable std::mutex m_mutex;             // one request at a time on the one handle
  mutable std::mutex m_descriptionMutex;  // the kept ranges
  // The easy handle, given back however the source goes, its constructor's
  // failures included.
  CurlHandle m_curl;
  mutable CachedDescription m_description;
  mutable std::atomic<std::uint64_t> m_bytesFetched{0};
  mutable std::atomic<std::uint64_t> m_requests{0};
};
