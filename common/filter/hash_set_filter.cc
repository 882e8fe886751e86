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
  // The header and the zero bytes that fill its page.
  std::uint8_t bytes[HASH_SET_PAGE_SIZE] = {};
  const std::size_t read = m_file.ReadAt(bytes, sizeof bytes, 0);
  if (!IsHashSetSignature(bytes, read)) throw bloom_exception(BLOOM_UNKNOWN_FORMAT);
  if (read < HASH_SET_HEADER_SIZE) throw bloom_exception(BLOOM_CORRUPTED);
  m_header = HashSetHeader::Read(bytes);
  if (m_file.Length() != m_header.FileLength() || read != sizeof bytes ||
      std::any_of(bytes + HASH_SET_HEADER_SIZE, bytes + sizeof bytes,
                  [](auto b) { return b != 0; }))
    throw bloom_exception(BLOOM_CORRUPTED);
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

std::int64_t HashSetFilter::PageOf(std::uint64_t key_prefix) const {
  const std::uint32_t key = m_header.layout.IndexKey(m_header.layout.Fingerprint(key_prefix));
  const auto after = std::upper_bound(m_index.begin(), m_index.end(), key);
  return static_cast<std::int64_t>(after - m_index.begin()) - 1;
}

void HashSetFilter::ReadPage(std::uint64_t page, std::uint8_t* buffer) const {
  if (m_file.ReadAt(buffer, HASH_SET_PAGE_SIZE, HashSetHeader::PageOffset(page)) !=
      HASH_SET_PAGE_SIZE)
    throw bloom_exception(BLOOM_CORRUPTED);
  CheckPage(page, buffer);
}

void HashSetFilter::CheckPage(std::uint64_t page, std::uint8_t* bytes) const {
  const std::uint64_t code_bytes = m_header.PageCodeBits() / 8;
  if (m_header.PageChecksums() && !PageIntact(bytes, page)) throw bloom_exception(BLOOM_CORRUPTED);
  std::memset(bytes + code_bytes, 0, HASH_SET_PAGE_SIZE - code_bytes + HASH_SET_PAGE_PADDING);
}

void HashSetFilter::VerifyPages() const {
  constexpr std::uint64_t kPagesPerRead = 256;
  std::vector<std::uint8_t> block(kPagesPerRead * HASH_SET_PAGE_SIZE);
  std::uint64_t entries = 0;
  for (std::uint64_t first = 0; first < m_header.pages; first += kPagesPerRead) {
    const std::uint64_t pages = std::min(kPagesPerRead, m_header.pages - first);
    const std::size_t size = pages * HASH_SET_PAGE_SIZE;
    if (m_file.ReadAt(block.data(), size, HashSetHeader::PageOffset(first)) != size)
      throw bloom_exception(BLOOM_CORRUPTED);
    for (std::uint64_t i = 0; i < pages; ++i) {
      std::uint8_t* page = block.data() + i * HASH_SET_PAGE_SIZE;
      if (m_header.PageChecksums() && !PageIntact(page, first + i))
        throw bloom_exception(BLOOM_CORRUPTED);
      entries += PageCount(page);
    }
  }
  if (entries != m_header.entries) throw bloom_exception(BLOOM_CORRUPTED);
}

bool HashSetFilter::ContainsPrefix(std::uint64_t key_prefix) const {
  if (m_header.pages == 0) return false;
  // A key before the first page reads that page all the same: every lookup
  // costs the same one read and finds a shortened or damaged file alike.
  const std::int64_t found = PageOf(key_prefix);
  const auto page = static_cast<std::uint64_t>(std::max<std::int64_t>(found, 0));
  alignas(64) std::uint8_t buffer[HASH_SET_PAGE_SIZE + HASH_SET_PAGE_PADDING];
  ReadPage(page, buffer);
  if (found < 0) return false;
  const HashSetLayout& layout = m_header.layout;
  const std::uint64_t base = std::uint64_t{m_index[page]} << layout.key_shift;
  return PageContains(buffer, layout.Fingerprint(key_prefix) - base, layout.low_bits,
                      m_header.PageCodeBits());
}

bool HashSetFilter::Contains(std::string_view password) const {
  return ContainsPrefix(PasswordKeyPrefix(m_header.key, password));
}
