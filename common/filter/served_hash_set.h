// Opening a hash-set filter served by a web server, and the screening
// filter over it that follows the server's changes.
#pragma once

#include <memory>
#include <string>

#include "common/filter/hash_set_filter.h"
#include "common/filter/served_filter_options.h"

// What a reader says of a filter read over plain HTTP.
inline constexpr const char* PLAIN_HTTP_NOTE =
    "read over plain HTTP: anyone on the way sees which pages are read and can change them; "
    "serve the filter over HTTPS";

// Opens the hash-set filter at `url`: header and index from the cache when
// the server confirms they are still current, else from the server. A kept
// description that fails its checksums is fetched anew once; so is a
// filter that changes on the server while it opens. Throws
// ServedFilterError naming the URL for every fault, a file that is no
// hash-set filter included. With `use_cache` false nothing kept is read
// (the kept description is replaced).
std::unique_ptr<HashSetFilter> OpenServedHashSet(const std::string& url,
                                                 const ServedFilterOptions& options,
                                                 bool use_cache = true);
