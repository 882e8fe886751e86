#include "common/filter/description_cache.h"

#include <cstdio>
#include <sstream>

#include "common/filter/served_filter_error.h"
#include "common/platform/atomic_file.h"
#include "common/platform/foreign_owner.h"
#include "common/platform/system_error.h"

namespace {

constexpr const char* kSignature = "tarvok filter description 1";
// A cached description larger than this is damage (an index of 2^28 pages).
constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 30;

// A name for the URL's file: FNV-1a of the URL, which the file repeats.
std::string FileNameOf(const std::string& url) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char c : url) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.filter", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace

DescriptionCache::DescriptionCache(const std::string& folder, std::string url)
    : m_url(std::move(url)) {
  if (folder.empty()) return;
  m_path = folder + "/" + FileNameOf(m_url);
  if (const std::optional<std::string> foreign = ForeignOwnership(m_path))
    throw ServedFilterError(m_url, "refusing the cache folder: " + *foreign);
}

std::optional<CachedDescription> DescriptionCache::Load() const {
  if (m_path.empty()) return std::nullopt;
  std::optional<std::string> contents;
  try {
    contents = ReadFileIfExists(m_path);
  } catch (const SystemError&) {
    return std::nullopt;
  }
  if (!contents) return std::nullopt;
  std::istringstream in(*contents);
  std::string signature, url;
  CachedDescription description;
  std::uint64_t count = 0;
  if (!std::getline(in, signature) || signature != kSignature || !std::getline(in, url) ||
      url != m_url || !std::getline(in, description.etag) ||
      !std::getline(in, description.last_modified) || !(in >> description.length >> count))
    return std::nullopt;
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t offset = 0, size = 0;
    if (!(in >> offset >> size) || in.get() != '\n' || (total += size) > kMostBytes)
      return std::nullopt;
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    description.ranges[{offset, size}] = std::move(bytes);
  }
  return description;
}

void DescriptionCache::Save(const CachedDescription& description) const {
  if (m_path.empty()) return;
  std::ostringstream out;
  out << kSignature << '\n'
      << m_url << '\n'
      << description.etag << '\n'
      << description.last_modified << '\n'
      << description.length << ' ' << description.ranges.size() << '\n';
  for (const auto& [range, bytes] : description.ranges)
    out << range.first << ' ' << range.second << '\n' << bytes;
  try {
    ReplaceFileAtomically(m_path, out.str(), 0600);
  } catch (const std::exception&) {
  } catch (const SystemError&) {}
}

void DescriptionCache::Forget() const {
  if (m_path.empty()) return;
  try {
    ReplaceFileAtomically(m_path, "", 0600);
  } catch (const std::exception&) {
  } catch (const SystemError&) {}
}
