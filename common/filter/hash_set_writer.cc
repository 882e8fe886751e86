/*
 * Turns ascending key prefixes into sealed pages, an index of the pages' first keys and a header.
 * Add gathers fingerprints as offsets from the current page's base and calls ClosePage when the
 * next one no longer fits; coded pages wait in m_pending until FlushPages writes them. Finish must
 * follow the last Add, as the index and the header are held in memory until then.
 */
#include "common/filter/hash_set_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/filter/hash_set_index.h"
#include "common/filter/hash_set_page.h"

namespace {

constexpr std::size_t kPagesPerWrite = 256;

}  // namespace

HashSetWriter::HashSetWriter(const FileDescriptor& file, KeyKind key, std::uint64_t keys,
                             double rate, std::uint64_t min_count)
    : m_file(file), m_keys(keys) {
  // Written as a negation so that a NaN rate is refused too.
  if (!(rate >= HASH_SET_MIN_RATE && rate <= HASH_SET_MAX_RATE))
    throw std::invalid_argument("False-positive rate out of range: " + std::to_string(rate));
  m_header.key = key;
  m_header.rate = rate;
  m_header.min_count = min_count;
  m_header.layout = HashSetLayout::For(keys, rate);
  m_pending.reserve(kPagesPerWrite * HASH_SET_PAGE_SIZE);
}

void HashSetWriter::Add(std::uint64_t key_prefix) {
  if (m_added > 0 && key_prefix < m_lastPrefix)
    throw std::logic_error("Hash-set keys added out of order");
  // A repeated prefix is dropped before it counts against the announced keys.
  if (m_added > 0 && key_prefix == m_lastPrefix) return;
  if (++m_added > m_keys) throw std::logic_error("More hash-set keys than announced");
  m_lastPrefix = key_prefix;
  const HashSetLayout& layout = m_header.layout;
  const std::uint64_t fingerprint = layout.Fingerprint(key_prefix);
  // Different prefixes can share a fingerprint: they count as added but not as entries. m_offsets
  // is empty only before the first entry, when m_lastFingerprint holds nothing real yet.
  if (!m_offsets.empty() && fingerprint == m_lastFingerprint) return;
  m_lastFingerprint = fingerprint;
  const std::uint32_t key = layout.IndexKey(fingerprint);

  if (!m_offsets.empty() && PageBits(m_offsets.size() + 1, fingerprint - m_base, layout.low_bits) >
                                m_header.PageCodeBits()) {
    // The page is full. Its entries of this index key move to the next page,
    // so that a key's entries never straddle two.
    std::size_t keep = 0;
    // With index keys 5, 5, 6, 6 on the page and a 6 coming in, keep ends at 2; with a 7 coming in
    // it stays 0 and the whole page closes.
    while (keep < m_offsets.size() &&
           layout.IndexKey(m_base + m_offsets[m_offsets.size() - 1 - keep]) == key)
      ++keep;
    if (keep == m_offsets.size() ||
        PageBits(keep + 1, fingerprint - (std::uint64_t{key} << layout.key_shift),
                 layout.low_bits) > m_header.PageCodeBits())
      throw std::runtime_error("More hashes share their first bits (" + std::to_string(key) +
                               ") than a page holds: the keys are not cryptographic hashes");
    ClosePage(keep);
  }
  if (m_offsets.empty()) {
    m_base = std::uint64_t{key} << layout.key_shift;
    m_index.push_back(key);
  }
  m_offsets.push_back(fingerprint - m_base);
}

void HashSetWriter::ClosePage(std::size_t keep) {
  const std::size_t coded = m_offsets.size() - keep;
  const std::size_t at = m_pending.size();
  m_pending.resize(at + HASH_SET_PAGE_SIZE);
  EncodePage(m_offsets.data(), coded, m_header.layout.low_bits, m_pending.data() + at);
  // Pages are numbered from 0, so the seal comes before the count goes up.
  SealPage(m_pending.data() + at, m_header.pages);
  m_header.entries += coded;
  ++m_header.pages;
  if (m_pending.size() == kPagesPerWrite * HASH_SET_PAGE_SIZE) FlushPages();

  // The entries kept start the next page, based on their own index key.
  m_offsets.erase(m_offsets.begin(), m_offsets.begin() + static_cast<std::ptrdiff_t>(coded));
  if (keep > 0) {
    const std::uint64_t first = m_base + m_offsets.front();
    const std::uint32_t key = m_header.layout.IndexKey(first);
    const std::uint64_t base = std::uint64_t{key} << m_header.layout.key_shift;
    // Base 0x100 with offset 0x105 becomes base 0x200 with offset 5: the unsigned difference wraps
    // and the sum wraps back.
    for (std::uint64_t& offset : m_offsets) offset += m_base - base;
    m_base = base;
    m_index.push_back(key);
  }
}

void HashSetWriter::FlushPages() {
  if (m_pending.empty()) return;
  // m_header.pages already counts the pending pages: with 300 coded and 44 pending, this block
  // starts at page 256.
  const std::uint64_t pages_written = m_header.pages - m_pending.size() / HASH_SET_PAGE_SIZE;
  m_file.WriteAt(m_pending.data(), m_pending.size(), HashSetHeader::PageOffset(pages_written));
  m_pending.clear();
}

void HashSetWriter::Finish() {
  if (!m_offsets.empty()) ClosePage(0);
  FlushPages();
  for (std::uint64_t page = 0; page < m_index.size(); ++page)
    m_header.index_reach =
        std::max(m_header.index_reach, m_header.DistanceFromPrediction(page, m_index[page]));
  // EncodeIndex needs the final page count and may set the header's index checksum, so it runs
  // after the last page closes and before the header is written.
  const std::vector<std::uint8_t> index = EncodeIndex(m_index, m_header);
  if (!index.empty()) m_file.WriteAt(index.data(), index.size(), m_header.IndexOffset());
  std::uint8_t header[HASH_SET_PAGE_SIZE] = {};
  m_header.Write(header);
  m_file.WriteAt(header, sizeof header, 0);
  m_file.Truncate(m_header.FileLength());
}
