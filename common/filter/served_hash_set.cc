/*
 * Opens a hash-set filter over HTTP, first with the cached description if allowed, then once
 * without it. Format errors of the last attempt are turned into errors that name the URL.
 */
#include "common/filter/served_hash_set.h"

#include "common/filter/bloom_error.h"
#include "common/filter/http_range_source.h"
#include "common/filter/served_filter_error.h"

namespace {

std::unique_ptr<HashSetFilter> Open(const std::string& url, const ServedFilterOptions& options,
                                    bool use_cache) {
  return std::make_unique<HashSetFilter>(
      std::make_unique<HttpRangeSource>(url, options, use_cache));
}

ServedFilterError Translated(const std::string& url, const bloom_exception& error) {
  if (error.code() == BLOOM_UNKNOWN_FORMAT)
    return ServedFilterError(url,
                             "not a hash-set filter: only hash-set filters are read from a web "
                             "server");
  return ServedFilterError(url, error.what());
}

}  // namespace

std::unique_ptr<HashSetFilter> OpenServedHashSet(const std::string& url,
                                                 const ServedFilterOptions& options,
                                                 bool use_cache) {
  try {
    // An unreachable server throws a plain ServedFilterError, which neither handler takes, so it
    // is not asked a second time. Without `use_cache` this block does nothing.
    if (use_cache) return Open(url, options, true);
  } catch (const ServedFilterChanged&) {
  } catch (const bloom_exception&) {
    // The kept header or index failed its checks, or the server's file
    // did: one fresh attempt tells them apart.
  }
  try {
    // A filter that changes again during this attempt throws ServedFilterChanged straight to the
    // caller.
    return Open(url, options, false);
  } catch (const bloom_exception& error) {
    throw Translated(url, error);
  }
}
