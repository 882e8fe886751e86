#include "common/filter/hash_set_filter.h"

#include <algorithm>
#include <cstring>

#include "common/filter/bloom_error.h"
#include "common/filter/crc32.h"
#include "common/filter/file_range_source.h"
#include "common/filter/hash_set_index.h"
#include "common/filter/hash_set_page.h"

HashSetFilter::HashSetFilter(const char* path)
    : HashSetFilter(FileDescriptor::OpenExisting(path, FileDescriptor::Access::ReadOnly)) {}

HashSetFilter::HashSetFilter(FileDescriptor file)
    : HashSetFilter(std::make_unique<FileRangeSource>(std::move(file))) {}

HashSetFilter::HashSetFilter(std::unique_ptr<ByteRangeSource> source)
    : m_source(std::move(source)) {
  // The header and the zero bytes that fill its page.
  std::uint8_t bytes[HASH_SET_PAGE_SIZE] = {};
  const std::size_t read = m_source->ReadDescriptionAt(bytes, sizeof bytes, 0);
  if (!IsHashSetSignature(bytes, read)) throw bloom_exception(BLOOM_UNKNOWN_FORMAT);
  if (read < HASH_SET_HEADER_SIZE) throw bloom_exception(BLOOM_CORRUPTED);
  m_header = HashSetHeader::Read(bytes);
  if (m_source->Length() != m_header.FileLength() || read != sizeof bytes ||
      std::any_of(bytes + HASH_SET_HEADER_SIZE, bytes + sizeof bytes,
                  [](auto b) { return b != 0; }))
    throw bloom_exception(BLOOM_CORRUPTED);
  if (m_header.IndexInParts()) return;

  std::vector<std::uint8_t> index(m_header.IndexLength());
  if (m_source->ReadDescriptionAt(index.data(), index.size(), m_header.IndexOffset()) !=
          index.size() ||
      crc32(index.data(), index.size()) != m_header.index_checksum)
    throw bloom_exception(BLOOM_CORRUPTED);
  m_index.resize(m_header.pages);
  for (std::size_t i = 0; i < m_index.size(); ++i) {
    const std::uint8_t* p = index.data() + 4 * i;
    m_index[i] = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }
  if (!KeysRise(m_index.data(), m_index.size())) throw bloom_exception(BLOOM_CORRUPTED);
}

std::vector<std::uint32_t> HashSetFilter::ReadIndexParts(std::uint64_t first,
                                                         std::uint64_t last) const {
  const std::uint64_t start = first * HASH_SET_INDEX_PART_SIZE;
  const std::uint64_t end = std::min((last + 1) * HASH_SET_INDEX_PART_SIZE, m_header.IndexLength());
  std::vector<std::uint8_t> bytes(end - start);
  if (m_source->ReadDescriptionAt(bytes.data(), bytes.size(), m_header.IndexOffset() + start) !=
      bytes.size())
    throw bloom_exception(BLOOM_CORRUPTED);
  std::vector<std::uint32_t> keys;
  for (std::uint64_t part = first; part <= last; ++part) {
    const std::size_t count = IndexPartKeys(m_header, part);
    const std::size_t at = keys.size();
    keys.resize(at + count);
    if (!DecodeIndexPart(bytes.data() + (part - first) * HASH_SET_INDEX_PART_SIZE, count, part,
                         keys.data() + at))
      throw bloom_exception(BLOOM_CORRUPTED);
  }
  return keys;
}

HashSetFilter::PageChoice HashSetFilter::Locate(std::uint64_t fingerprint) const {
  const std::uint32_t key = m_header.layout.IndexKey(fingerprint);
  if (!m_index.empty()) {
    const auto after = std::upper_bound(m_index.begin(), m_index.end(), key);
    const std::int64_t page = static_cast<std::int64_t>(after - m_index.begin()) - 1;
    return {page, page < 0 ? 0 : m_index[static_cast<std::size_t>(page)]};
  }
  // The page lies within the reach of the predicted one (a page before it
  // when the fingerprint lies near the next page's base); the key after the
  // window's last page, read as well, shows that the page is not further on.
  const std::uint64_t predicted = m_header.PredictedPage(fingerprint);
  const std::uint64_t reach = m_header.index_reach;
  const std::uint64_t low = predicted > reach ? predicted - reach - 1 : 0;
  const std::uint64_t high = std::min(m_header.pages - 1, predicted + reach);
  const std::uint64_t checked = std::min(m_header.pages - 1, high + 1);
  const std::uint64_t first_part = low / HASH_SET_INDEX_PART_KEYS;
  const std::vector<std::uint32_t> keys =
      ReadIndexParts(first_part, checked / HASH_SET_INDEX_PART_KEYS);
  const std::uint64_t base = first_part * HASH_SET_INDEX_PART_KEYS;
  const std::uint32_t* window = keys.data() + (low - base);
  const std::size_t size = static_cast<std::size_t>(checked - low + 1);
  if (!KeysRise(window, size)) throw bloom_exception(BLOOM_CORRUPTED);
  const std::int64_t found =
      static_cast<std::int64_t>(std::upper_bound(window, window + size, key) - window) - 1;
  const std::int64_t page = static_cast<std::int64_t>(low) + found;
  // A sound file never puts the page before the window or beyond its reach.
  if ((found < 0 && low > 0) || (page >= 0 && static_cast<std::uint64_t>(page) > high))
    throw bloom_exception(BLOOM_CORRUPTED);
  return {page, found < 0 ? 0 : window[found]};
}

std::int64_t HashSetFilter::PageOf(std::uint64_t key_prefix) const {
  if (m_header.pages == 0) return -1;
  return Locate(m_header.layout.Fingerprint(key_prefix)).page;
}

void HashSetFilter::ReadPage(std::uint64_t page, std::uint8_t* buffer) const {
  if (m_source->ReadAt(buffer, HASH_SET_PAGE_SIZE, HashSetHeader::PageOffset(page)) !=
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
    if (m_source->ReadAt(block.data(), size, HashSetHeader::PageOffset(first)) != size)
      throw bloom_exception(BLOOM_CORRUPTED);
    for (std::uint64_t i = 0; i < pages; ++i) {
      std::uint8_t* page = block.data() + i * HASH_SET_PAGE_SIZE;
      if (m_header.PageChecksums() && !PageIntact(page, first + i))
        throw bloom_exception(BLOOM_CORRUPTED);
      entries += PageCount(page);
    }
  }
  if (entries != m_header.entries) throw bloom_exception(BLOOM_CORRUPTED);
  if (!m_header.IndexInParts()) return;

  // The index, a block of parts at a time, with the last key of the block
  // before it for the order across them.
  constexpr std::uint64_t kPartsPerRead = 1024;
  std::uint64_t page = 0;
  std::uint32_t previous = 0;
  for (std::uint64_t first = 0; first < m_header.IndexParts(); first += kPartsPerRead) {
    const std::uint64_t last = std::min(first + kPartsPerRead, m_header.IndexParts()) - 1;
    const std::vector<std::uint32_t> keys = ReadIndexParts(first, last);
    if (!KeysRise(keys.data(), keys.size()) || (page > 0 && keys.front() <= previous))
      throw bloom_exception(BLOOM_CORRUPTED);
    for (const std::uint32_t key : keys)
      if (m_header.DistanceFromPrediction(page++, key) > m_header.index_reach)
        throw bloom_exception(BLOOM_CORRUPTED);
    previous = keys.back();
  }
}

bool HashSetFilter::ContainsPrefix(std::uint64_t key_prefix) const {
  if (m_header.pages == 0) return false;
  // A key before the first page reads that page all the same: every lookup
  // costs the same reads and finds a shortened or damaged file alike.
  const std::uint64_t fingerprint = m_header.layout.Fingerprint(key_prefix);
  const PageChoice choice = Locate(fingerprint);
  const auto page = static_cast<std::uint64_t>(std::max<std::int64_t>(choice.page, 0));
  alignas(64) std::uint8_t buffer[HASH_SET_PAGE_SIZE + HASH_SET_PAGE_PADDING];
  ReadPage(page, buffer);
  if (choice.page < 0) return false;
  const HashSetLayout& layout = m_header.layout;
  const std::uint64_t base = std::uint64_t{choice.key} << layout.key_shift;
  return PageContains(buffer, fingerprint - base, layout.low_bits, m_header.PageCodeBits());
}

bool HashSetFilter::Contains(std::string_view password) const {
  return ContainsPrefix(PasswordKeyPrefix(m_header.key, password));
}
