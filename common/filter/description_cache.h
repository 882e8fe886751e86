// DescriptionCache: the header and index ranges of a served filter, kept in
// a cache folder with the ETag, Last-Modified and length of the version they
// came from, so that a later run revalidates them with one conditional
// request instead of fetching the index again. The header page is kept in
// one file per URL, each index part in a file of its own beside it, written
// once when it is learnt. Nothing read from it is trusted: the filter checks
// the header's and the index's checksums whatever their source.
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

  // The bytes kept for the range (offset, size) of the version `current`
  // describes (its ETag, Last-Modified and length; its ranges are not read);
  // nullopt when none are kept for that version.
  std::optional<std::string> LoadRange(const CachedDescription& current, std::uint64_t offset,
                                       std::uint64_t size) const;
  // Keeps `bytes` as that range of that version, in a file of its own, as
  // Save does.
  void SaveRange(const CachedDescription& current, std::uint64_t offset, std::uint64_t size,
                 const std::string& bytes) const;

 private:
  std::optional<CachedDescription> LoadFile(const std::string& path) const;
  void SaveFile(const std::string& path, const CachedDescription& description) const;
  std::string RangePath(std::uint64_t offset, std::uint64_t size) const;

  std::string m_url;
  std::string m_path;         // empty: nothing is kept
  std::string m_rangeFolder;  // the ranges' files
};
