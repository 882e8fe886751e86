// DescriptionCache: the header and index ranges of a served filter, kept in
// one file per URL in a cache folder, with the ETag, Last-Modified and
// length of the version they came from, so that a later run revalidates
// them with one conditional request instead of fetching the index again.
// Nothing read from it is trusted: the filter checks the header's and the
// index's checksums whatever their source.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

struct CachedDescription {
  std::string etag;
  std::string last_modified;
  std::uint64_t length = 0;
  // (offset, size) to the bytes read there.
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::string> ranges;
};

class DescriptionCache {
 public:
  // Keeps nothing when `folder` is empty. A folder (or the nearest one on
  // its way that exists) of another user than the effective one throws
  // ServedFilterError naming `url`: nobody else may feed this user's filter.
  DescriptionCache(const std::string& folder, std::string url);

  // What was kept for the URL; nullopt when nothing was, or the file is not
  // one this cache wrote for it.
  std::optional<CachedDescription> Load() const;
  // Keeps `description` (owner-only, replaced atomically). A cache that
  // cannot be written is passed over: it only saves requests.
  void Save(const CachedDescription& description) const;
  void Forget() const;

 private:
  std::string m_url;
  std::string m_path;  // empty: nothing is kept
};
