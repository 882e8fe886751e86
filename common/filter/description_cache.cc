/*
 * Turns a description into a file with text lines before raw bytes, and back, under a name hashed
 * from the URL. The whole description and the single ranges go through the same LoadFile and
 * SaveFile, so a range's file carries the version it belongs to and can be judged alone. An empty
 * m_path, left when no folder is given, makes loads return nothing and saves do nothing.
 */
#include "common/filter/description_cache.h"

#include <cstdio>
#include <sstream>

#include "common/filter/served_filter_error.h"
#include "common/platform/atomic_file.h"
#include "common/platform/foreign_owner.h"
#include "common/platform/system_error.h"

namespace {

// Version 2 gives each range's length beside the size asked for: a range at
// the end of the file is shorter.
constexpr const char* kSignature = "tarvok filter description 2";
// A cached description larger than this is damage (an index of 2^28 pages).
constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 30;

// A name for the URL's file: FNV-1a of the URL, which the file repeats.
std::string FileNameOf(const std::string& url) {
  std::uint64_t hash = 0xcbf29ce484222325;
  // The cast keeps a byte above 0x7F from being sign-extended, which would flip the upper bits of
  // the hash where char is signed.
  for (const char c : url) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

bool SameVersion(const CachedDescription& a, const CachedDescription& b) {
  return a.etag == b.etag && a.last_modified == b.last_modified && a.length == b.length;
}

}  // namespace

DescriptionCache::DescriptionCache(const std::string& folder, std::string url)
    : m_url(std::move(url)) {
  if (folder.empty()) return;
  const std::string name = FileNameOf(m_url);
  m_path = folder + "/" + name + ".filter";
  m_rangeFolder = folder + "/" + name + ".ranges";
  // The range 0-0 stands for any file in the ranges folder, so that the ownership check covers
  // that folder too before anything is read from it.
  for (const std::string& path : {m_path, RangePath(0, 0)})
    if (const std::optional<std::string> foreign = ForeignOwnership(path))
      throw ServedFilterError(m_url, "refusing the cache folder: " + *foreign);
}

std::string DescriptionCache::RangePath(std::uint64_t offset, std::uint64_t size) const {
  return m_rangeFolder + "/" + std::to_string(offset) + "-" + std::to_string(size);
}

std::optional<CachedDescription> DescriptionCache::Load() const {
  if (m_path.empty()) return std::nullopt;
  return LoadFile(m_path);
}

void DescriptionCache::Save(const CachedDescription& description) const {
  if (!m_path.empty()) SaveFile(m_path, description);
}

std::optional<std::string> DescriptionCache::LoadRange(const CachedDescription& current,
                                                       std::uint64_t offset,
                                                       std::uint64_t size) const {
  if (m_path.empty()) return std::nullopt;
  std::optional<CachedDescription> kept = LoadFile(RangePath(offset, size));
  // A range of an older version stays on disk but is not returned; the next SaveRange of the same
  // offset and size replaces it, as both use one path.
  if (!kept || !SameVersion(*kept, current)) return std::nullopt;
  const auto range = kept->ranges.find({offset, size});
  if (range == kept->ranges.end()) return std::nullopt;
  return std::move(range->second);
}

void DescriptionCache::SaveRange(const CachedDescription& current, std::uint64_t offset,
                                 std::uint64_t size, const std::string& bytes) const {
  if (m_path.empty()) return;
  CachedDescription one{current.etag, current.last_modified, current.length, {}};
  one.ranges[{offset, size}] = bytes;
  SaveFile(RangePath(offset, size), one);
}

std::optional<CachedDescription> DescriptionCache::LoadFile(const std::string& path) const {
  std::optional<std::string> contents;
  try {
    contents = ReadFileIfExists(path);
  } catch (const SystemError&) {
    return std::nullopt;
  }
  if (!contents) return std::nullopt;
  std::istringstream in(*contents);
  std::string signature, url;
  CachedDescription description;
  std::uint64_t count = 0;
  // The URL is compared because two URLs may share a hash and so a file name. The ETag and
  // Last-Modified are taken as whole lines since they may contain spaces.
  if (!std::getline(in, signature) || signature != kSignature || !std::getline(in, url) ||
      url != m_url || !std::getline(in, description.etag) ||
      !std::getline(in, description.last_modified) || !(in >> description.length >> count))
    return std::nullopt;
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t offset = 0, size = 0, length = 0;
    // The get() takes just the newline that ends the range's line. The bytes start right behind it
    // and may themselves begin with white space, which must not be skipped.
    if (!(in >> offset >> size >> length) || in.get() != '\n' || length > size ||
        (total += length) > kMostBytes)
      return std::nullopt;
    std::string bytes(length, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(length))) return std::nullopt;
    description.ranges[{offset, size}] = std::move(bytes);
  }
  return description;
}

void DescriptionCache::SaveFile(const std::string& path,
                                const CachedDescription& description) const {
  std::ostringstream out;
  out << kSignature << '\n'
      << m_url << '\n'
      << description.etag << '\n'
      << description.last_modified << '\n'
      << description.length << ' ' << description.ranges.size() << '\n';
  // A range of 4096 bytes at offset 0 becomes the line "0 4096 4096" and then its raw bytes. The
  // next range's line follows without a separator, so the stored length alone tells where it
  // starts.
  for (const auto& [range, bytes] : description.ranges)
    out << range.first << ' ' << range.second << ' ' << bytes.size() << '\n' << bytes;
  try {
    // Replaced as a whole, so that a run reading at the same time does not meet a half-written
    // file.
    ReplaceFileAtomically(path, out.str(), 0600);
  } catch (const std::exception&) {
  } catch (const SystemError&) {}
}
