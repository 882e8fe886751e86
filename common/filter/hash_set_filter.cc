#include "common/filter/hash_set_filter.h"

#include <algorithm>
#include <cstring>

#include "common/filter/bloom_error.h"
#include "common/filter/crc32.h"
#include "common/filter/hash_set_page.h"

HashSetFilter::HashSetFilter(const char* path)
    : HashSetFilter(FileDescriptor::OpenExisting(path, FileDescriptor::Access::ReadOnly)) {}

HashSetFilter::HashSetFilter(FileDescriptor file) : m_file(std::move(file)) {
  if (m_file.Kind() != FileKind::Regular) throw bloom_exception(BLOOM_UNKNOWN_FORMAT);
  std::uint8_t bytes[HASH_SET_HEADER_SIZE] = {};
  const std::size_t read = m_file.ReadAt(bytes, sizeof bytes, 0);
  if (!IsHashSetSignature(bytes, read)) throw bloom_exception(BLOOM_UNKNOWN_FORMAT);
  if (read != sizeof bytes) throw bloom_exception(BLOOM_CORRUPTED);
  m_header = HashSetHeader::Read(bytes);
  if (m_file.Length() != m_header.FileLength()) throw bloom_exception(BLOOM_CORRUPTED);
  // A lookup reads one page; reading ahead would only fetch pages no lookup wants.
  m_file.AdviseRandomReads();

  std::vector<std::uint8_t> index(m_header.pages * 4);
  if (m_file.ReadAt(index.data(), index.size(), m_header.IndexOffset()) != index.size() ||
      crc32(index.data(), index.size()) != m_header.index_checksum)
    throw bloom_exception(BLOOM_CORRUPTED);
  m_index.resize(m_header.pages);
  for (std::size_t i = 0; i < m_index.size(); ++i) {
    const std::uint8_t* p = index.data() + 4 * i;
    m_index[i] = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    if (i > 0 && m_index[i] <= m_index[i - 1]) throw bloom_exception(BLOOM_CORRUPTED);
  }
}

void HashSetFilter::Load() {
  const std::size_t size = m_header.pages * HASH_SET_PAGE_SIZE;
  auto pages = std::make_unique<std::uint8_t[]>(size + HASH_SET_PAGE_PADDING);
  if (m_file.ReadAt(pages.get(), size, HashSetHeader::PageOffset(0)) != size)
    throw bloom_exception(BLOOM_CORRUPTED);
  std::memset(pages.get() + size, 0, HASH_SET_PAGE_PADDING);
  m_pages = std::move(pages);
}

std::int64_t HashSetFilter::PageOf(std::uint64_t key_prefix) const {
  const std::uint32_t key = m_header.layout.IndexKey(m_header.layout.Fingerprint(key_prefix));
  const auto after = std::upper_bound(m_index.begin(), m_index.end(), key);
  return static_cast<std::int64_t>(after - m_index.begin()) - 1;
}

void HashSetFilter::ReadPage(std::uint64_t page, std::uint8_t* buffer) const {
  if (m_file.ReadAt(buffer, HASH_SET_PAGE_SIZE, HashSetHeader::PageOffset(page)) !=
      HASH_SET_PAGE_SIZE)
    throw bloom_exception(BLOOM_CORRUPTED);
  std::memset(buffer + HASH_SET_PAGE_SIZE, 0, HASH_SET_PAGE_PADDING);
}

bool HashSetFilter::ContainsPrefix(std::uint64_t key_prefix) const {
  if (m_header.pages == 0) return false;
  // A key before the first page reads that page all the same: every lookup
  // costs the same one read and finds a shortened file alike.
  const std::int64_t found = PageOf(key_prefix);
  const auto page = static_cast<std::uint64_t>(std::max<std::int64_t>(found, 0));
  alignas(64) std::uint8_t buffer[HASH_SET_PAGE_SIZE + HASH_SET_PAGE_PADDING];
  const std::uint8_t* bytes = m_pages ? m_pages.get() + page * HASH_SET_PAGE_SIZE : buffer;
  if (!m_pages) ReadPage(page, buffer);
  if (found < 0) return false;
  const HashSetLayout& layout = m_header.layout;
  const std::uint64_t base = std::uint64_t{m_index[page]} << layout.key_shift;
  return PageContains(bytes, layout.Fingerprint(key_prefix) - base, layout.low_bits);
}

bool HashSetFilter::Contains(std::string_view password) const {
  return ContainsPrefix(PasswordKeyPrefix(m_header.key, password));
}
