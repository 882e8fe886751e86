/*
 * Reads byte ranges of a filter served over HTTP through one libcurl handle. The constructor sets
 * the lasting options, then fetches or revalidates the header page, which settles the version and
 * length that later reads are held to. ReadAt sends its request through Fetch, which sorts out
 * failures, and passes the answer to Take, which checks the range and copies it. ReadDescriptionAt
 * puts the ranges in memory, and the cache when it is in use, in front of ReadAt. m_mutex lets one
 * request use the handle at a time; m_descriptionMutex guards the ranges kept in memory.
 */
#include "common/filter/http_range_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "common/filter/curl_library.h"
#include "common/filter/hash_set_format.h"
#include "common/filter/served_filter_error.h"

namespace {

// Redirects followed before a request fails: enough for a move to HTTPS and
// a CDN's own, not for a loop.
constexpr long kMostRedirects = 3;
// What the server learns of the program.
constexpr const char* kUserAgent = "tarvok";

// Looks only between "://", which the URL must contain, and the first slash, question mark or
// hash, so an @ in the path or query does not count.
bool HasUserName(const std::string& url) {
  const std::size_t start = url.find("://") + 3;
  const std::size_t end = url.find_first_of("/?#", start);
  const std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  return authority.find('@') != std::string::npos;
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The value of a header line "Name: value\r\n" when its name is `name`
// (lower case); nullopt for another line.
std::optional<std::string> HeaderValue(std::string_view line, std::string_view name) {
  const std::size_t colon = line.find(':');
  // Header names are case-insensitive in HTTP, so "ETag" and "etag" both match.
  if (colon == std::string_view::npos || LowerAscii(std::string(line.substr(0, colon))) != name)
    return std::nullopt;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  // The line end must go: the ETag and date are sent back in request headers, where it would break
  // the line.
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
    value.remove_suffix(1);
  return std::string(value);
}

struct Range {
  std::uint64_t first = 0, last = 0, total = 0;
};

// "bytes FIRST-LAST/TOTAL"; nullopt for anything else.
std::optional<Range> ParseContentRange(const std::string& text) {
  Range range;
  char end = 0;
  unsigned long long first = 0, last = 0, total = 0;
  if (std::sscanf(text.c_str(), "bytes %llu-%llu/%llu%c", &first, &last, &total, &end) != 3 ||
      first > last || last >= total)
    return std::nullopt;
  return Range{first, last, total};
}

// Owns the request headers of one Fetch and frees them when it returns or throws.
struct HeaderList {
  const CurlLibrary& curl;
  curl_slist* list = nullptr;
  ~HeaderList() { curl.slist_free_all(list); }
  void Add(const std::string& line) {
    if (curl_slist* grown = curl.slist_append(list, line.c_str())) list = grown;
  }
};

// The certificate authorities a connection trusts: those of `ca_file` alone
// when given (libcurl's built-in folder would add the system's), else the
// system's. Those are found through the folder of hashed names where libcurl
// has one, which OpenSSL reads a certificate at a time as a chain needs it,
// rather than the bundle of all, which it parses whole at every connection
// (about 14 ms of a change through PAM for Debian's 144).
void TrustAuthorities(const CurlLibrary& curl, CURL* handle, const std::string& ca_file) {
  if (!ca_file.empty()) {
    curl.easy_setopt(handle, CURLOPT_CAINFO, ca_file.c_str());
    curl.easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    return;
  }
  // Where libcurl names no folder, nothing is set and its own defaults stay in force.
  const char* folder = nullptr;
  if (curl.easy_getinfo(handle, CURLINFO_CAPATH, &folder) == CURLE_OK && folder != nullptr &&
      folder[0] != '\0')
    curl.easy_setopt(handle, CURLOPT_CAINFO, nullptr);
}

}  // namespace

// The answer to one request, filled by the two callbacks while the transfer runs. A callback that
// returns 0 makes libcurl abort with a general write error; whole_body and overlong tell Fetch the
// real reason.
struct HttpRangeSource::Response {
  long status = 0;
  std::string etag;
  std::string last_modified;
  std::string content_range;
  std::string body;
  std::size_t most_body = 0;
  bool whole_body = false;  // a 200 to a Range request: cut off at once
  bool overlong = false;    // more body than asked for: cut off

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<Response*>(self);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      // A new response (after a redirect or an interim one): start afresh.
      const std::size_t space = line.find(' ');
      // The number ends at the blank or line end after it: "HTTP/1.1 206 Partial Content" gives
      // 206. Only most_body outlives the reset, since it belongs to the request and not to one
      // answer.
      r = Response{space == std::string_view::npos ? 0 : std::atol(line.data() + space + 1),
                   {},
                   {},
                   {},
                   {},
                   r.most_body};
      if (r.status == 200) {
        r.whole_body = true;
        return 0;
      }
    } else if (auto etag = HeaderValue(line, "etag")) {
      r.etag = *etag;
    } else if (auto modified = HeaderValue(line, "last-modified")) {
      r.last_modified = *modified;
    } else if (auto range = HeaderValue(line, "content-range")) {
      r.content_range = *range;
    }
    return size * count;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<Response*>(self);
    const std::size_t bytes = size * count;
    // Reporting the bytes as taken lets the transfer end normally, so that Fetch can judge the
    // status.
    if (r.status != 206) return bytes;  // an error page: not kept
    // Checked before the append, so the body held in memory does not outgrow the request.
    if (r.body.size() + bytes > r.most_body) {
      r.overlong = true;
      return 0;
    }
    r.body.append(data, bytes);
    return bytes;
  }
};

// Members are initialised in the order the class declares them, whatever the order written here:
// m_curlLibrary must come before m_url, as the move empties `url`, and m_cache after it.
HttpRangeSource::HttpRangeSource(std::string url, const ServedFilterOptions& options,
                                 bool use_cache)
    : m_curlLibrary(LoadedCurl(url)),
      m_url(std::move(url)),
      m_cache(options.cache_folder, m_url),
      m_useCache(use_cache),
      m_curl(m_curlLibrary) {
  if (HasUserName(m_url))
    Fail("a URL with a user name is refused: the server would learn the name");
  const CurlLibrary& curl = m_curlLibrary;
  CURL* handle = m_curl.Get();
  if (handle == nullptr) Fail("libcurl could not start a request");
  curl.easy_setopt(handle, CURLOPT_URL, m_url.c_str());
  // Keeps libcurl from using signals for its timeouts, which does not go well with several
  // threads.
  curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(options.connect_timeout.count()));
  curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.total_timeout.count()));
  curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(handle, CURLOPT_MAXREDIRS, kMostRedirects);
  curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // A filter named by https:// is never read over plain HTTP.
  curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                   IsPlainHttpUrl(m_url) ? "http,https" : "https");
  curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate names the host asked for.
  curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  TrustAuthorities(curl, handle, options.ca_file);
  if (!options.proxy_from_environment) curl.easy_setopt(handle, CURLOPT_PROXY, "");
  curl.easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
  // No login is picked up from a .netrc file in the user's home.
  curl.easy_setopt(handle, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
  // The callbacks are set once; the Response they write to is set by Fetch for each request.
  curl.easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Response::OnHeader);
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Response::OnBody);

  // The header page: revalidated when a description of it is kept.
  const std::pair<std::uint64_t, std::uint64_t> first_page{0, HASH_SET_PAGE_SIZE};
  std::optional<CachedDescription> kept = use_cache ? m_cache.Load() : std::nullopt;
  // A 304 brings no body, so a description without the header page could not be completed by
  // revalidating it.
  if (kept && !kept->ranges.contains(first_page)) kept.reset();
  // Set before the request, because Fetch takes the ETag and date to revalidate from
  // m_description.
  if (kept) m_description = *kept;
  Response response;
  Fetch(0, HASH_SET_PAGE_SIZE, kept ? Condition::Revalidate : Condition::None, response);
  if (kept && response.status == 304) return;
  // Replaces the kept description and its ranges, which belong to an older version. Left in place,
  // its ETag would make Take below report a changed filter.
  m_description = CachedDescription{response.etag, response.last_modified, 0, {}};
  if (response.status == 416) {
    // An empty file has no range to give: its length is in "bytes */0".
    unsigned long long total = 0;
    if (std::sscanf(response.content_range.c_str(), "bytes */%llu", &total) != 1)
      Fail("the server could not give the first bytes of the filter (416)");
    m_description.length = total;
    m_description.ranges[first_page] = std::string();
  } else {
    const std::optional<Range> range = ParseContentRange(response.content_range);
    // A 304 also ends here when no description was kept.
    if (response.status != 206 || !range)
      Fail("unexpected answer " + std::to_string(response.status) + " to a Range request");
    m_description.length = range->total;
    // A file shorter than a page gives only what it has: a total of 100 asks Take for 100 bytes.
    std::string bytes(std::min<std::uint64_t>(HASH_SET_PAGE_SIZE, range->total), '\0');
    bytes.resize(Take(response, bytes.data(), 0, bytes.size()));
    m_description.ranges[first_page] = std::move(bytes);
  }
  m_cache.Save(m_description);
}

HttpRangeSource::~HttpRangeSource() = default;

void HttpRangeSource::Fail(const std::string& what) const { throw ServedFilterError(m_url, what); }

// Sends one request and returns only for status 206, 304 or 416; anything else throws. The caller
// decides which of the three it accepts.
void HttpRangeSource::Fetch(std::uint64_t offset, std::size_t size, Condition condition,
                            Response& response) const {
  // Held through the whole transfer, as a libcurl handle must not be used by two threads at once:
  // concurrent reads take turns.
  const std::lock_guard lock(m_mutex);
  const CurlLibrary& curl = m_curlLibrary;
  CURL* handle = m_curl.Get();
  // Both ends are inclusive: 4096 bytes at offset 4096 are "4096-8191". `size` must be at least 1.
  const std::string range = std::to_string(offset) + "-" + std::to_string(offset + size - 1);
  HeaderList headers{curl};
  const CachedDescription& d = m_description;
  // Asks for the bytes only if the file is still the version opened, by the ETag or, without one,
  // by the date. With neither, the request goes out unconditionally and Take's checks remain.
  if (condition == Condition::SameVersion) {
    if (!d.etag.empty())
      headers.Add("If-Match: " + d.etag);
    else if (!d.last_modified.empty())
      headers.Add("If-Unmodified-Since: " + d.last_modified);
  } else if (condition == Condition::Revalidate) {
    if (!d.etag.empty()) headers.Add("If-None-Match: " + d.etag);
    if (!d.last_modified.empty()) headers.Add("If-Modified-Since: " + d.last_modified);
  }
  char error[CURL_ERROR_SIZE] = {};
  response = Response{};
  response.most_body = size;
  curl.easy_setopt(handle, CURLOPT_RANGE, range.c_str());
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, headers.list);
  curl.easy_setopt(handle, CURLOPT_HEADERDATA, &response);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, &response);
  curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = curl.easy_perform(handle);
  // The handle outlives this call, but the header list and the error buffer do not, so both are
  // detached before anything below can throw.
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
  // Counted before the checks, so failed requests are included.
  ++m_requests;
  m_bytesFetched += response.body.size();
  // These two come before the check of `code`: cutting a transfer off sets an error there as well,
  // and its text would hide the cause.
  if (response.whole_body)
    Fail("the server ignores Range requests (it began to send the whole file); refused");
  if (response.overlong)
    Fail("the server sent more than the " + std::to_string(size) + " bytes asked for at offset " +
         std::to_string(offset));
  if (code != CURLE_OK)
    Fail(std::string(curl.easy_strerror(code)) +
         (error[0] != '\0' ? std::string(": ") + error : ""));
  if (response.status == 412 && condition == Condition::SameVersion)
    throw ServedFilterChanged(m_url, "the filter changed on the server");
  if (response.status != 206 && response.status != 304 && response.status != 416)
    Fail("the server answered HTTP " + std::to_string(response.status));
}

// Copies the body into `buffer`, which needs room for `size` bytes, once the checks have passed; a
// failed check leaves it untouched. Returns fewer than `size` bytes at the end of the file.
std::size_t HttpRangeSource::Take(const Response& response, void* buffer, std::uint64_t offset,
                                  std::size_t size) const {
  const std::optional<Range> range = ParseContentRange(response.content_range);
  if (!range)
    Fail("the server's answer names no byte range (Content-Range: \"" + response.content_range +
         "\")");
  if (m_description.length != 0 && range->total != m_description.length)
    throw ServedFilterChanged(m_url, "the filter changed on the server (its length)");
  // Catches a change even when the server paid no heed to If-Match; compared only when both sides
  // have an ETag.
  if (!m_description.etag.empty() && !response.etag.empty() && response.etag != m_description.etag)
    throw ServedFilterChanged(m_url, "the filter changed on the server (its ETag)");
  // For 4096 bytes at offset 8192 of a file of 10000, the last byte is 9999 and the body must have
  // 1808 bytes.
  const std::uint64_t expected_last = std::min(offset + size, range->total) - 1;
  if (range->first != offset || range->last != expected_last)
    Fail("the server sent bytes " + std::to_string(range->first) + "-" +
         std::to_string(range->last) + " for " + std::to_string(offset) + "-" +
         std::to_string(expected_last));
  if (response.body.size() != expected_last - offset + 1)
    Fail("the server sent " + std::to_string(response.body.size()) + " of the " +
         std::to_string(expected_last - offset + 1) + " bytes at offset " + std::to_string(offset));
  std::memcpy(buffer, response.body.data(), response.body.size());
  return response.body.size();
}

std::size_t HttpRangeSource::ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const {
  // Reads of nothing or from the end on need no request. Others are cut to the known length, so
  // the requested range stays inside the file.
  if (size == 0 || offset >= m_description.length) return 0;
  const std::size_t asked =
      static_cast<std::size_t>(std::min<std::uint64_t>(size, m_description.length - offset));
  Response response;
  Fetch(offset, asked, Condition::SameVersion, response);
  // Fetch lets 304 and 416 through as well, but neither carries the bytes wanted here.
  if (response.status != 206) Fail("the server answered HTTP " + std::to_string(response.status));
  return Take(response, buffer, offset, asked);
}

std::size_t HttpRangeSource::ReadDescriptionAt(void* buffer, std::size_t size,
                                               std::uint64_t offset) const {
  // Ranges are found by exact offset and size: a read of part of a kept range does not match it.
  const std::pair<std::uint64_t, std::uint64_t> key{offset, size};
  {
    // Released before the cache or the server is asked, so a slow request does not hold up reads
    // of ranges already in memory.
    const std::lock_guard lock(m_descriptionMutex);
    if (const auto kept = m_description.ranges.find(key); kept != m_description.ranges.end()) {
      std::memcpy(buffer, kept->second.data(), kept->second.size());
      return kept->second.size();
    }
  }
  // The version fields of m_description never change once the source is
  // open; only its ranges do, under the lock.
  std::optional<std::string> bytes =
      m_useCache ? m_cache.LoadRange(m_description, offset, size) : std::nullopt;
  if (!bytes) {
    bytes.emplace(size, '\0');
    // ReadAt may give fewer bytes at the end of the file; the shorter length is what is kept and
    // later returned.
    bytes->resize(ReadAt(bytes->data(), size, offset));
    // Kept at once, so that a crash or a window open for days loses none;
    // a range is learnt once, so this is no write per lookup.
    m_cache.SaveRange(m_description, offset, size, *bytes);
  }
  const std::size_t read = bytes->size();
  std::memcpy(buffer, bytes->data(), read);
  const std::lock_guard lock(m_descriptionMutex);
  // Two threads may have fetched the same range meanwhile; emplace then keeps the first entry. The
  // copy to `buffer` comes earlier because `bytes` is moved from here.
  m_description.ranges.emplace(key, *std::move(bytes));
  return read;
}
