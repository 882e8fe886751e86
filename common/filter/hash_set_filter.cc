/*
 * Answers whether a key is in a filter file made of a header, pages and an index. Construction
 * checks the header and either loads the whole index into m_index or leaves an index in parts to
 * be read as lookups need it. A lookup turns the key into a fingerprint, uses the index to find
 * the last page whose base is not above it, and searches that page for the distance from the base.
 * Blocks come from m_blocks where they can be kept; otherwise they are read directly, and damage
 * throws BLOOM_CORRUPTED.
 */
#include "common/filter/hash_set_filter.h"

#include <algorithm>
#include <cstring>

#include "common/filter/bloom_error.h"
#include "common/filter/crc32.h"
#include "common/filter/file_range_source.h"
#include "common/filter/hash_set_index.h"
#include "common/filter/hash_set_page.h"

// The constructors delegate from path to descriptor to byte-range source, so the format checks
// stand once, in the last.
HashSetFilter::HashSetFilter(const char* path)
    : HashSetFilter(FileDescriptor::OpenExisting(path, FileDescriptor::Access::ReadOnly)) {}

HashSetFilter::HashSetFilter(FileDescriptor file)
    : HashSetFilter(std::make_unique<FileRangeSource>(std::move(file))) {}

// Each of the three members needs the one before it, so the class must declare them in this order.
// The check captures `this`, so a filter copied or moved elsewhere would still call the old
// object.
HashSetFilter::HashSetFilter(std::unique_ptr<ByteRangeSource> source)
    : m_source(std::move(source)),
      m_header(ReadHeader(*m_source)),
      // The index follows the header's block and the pages.
      m_blocks(*m_source, m_source->Length(), m_header.pages + 1,
               [this](std::uint64_t block, std::uint8_t* bytes, std::size_t size) {
                 return SoundBlock(block, bytes, size);
               }) {
  // m_index stays empty here, which is how Locate and LocateInKept recognise an index in parts.
  if (m_header.IndexInParts()) return;

  std::vector<std::uint8_t> index(m_header.IndexLength());
  if (m_source->ReadDescriptionAt(index.data(), index.size(), m_header.IndexOffset()) !=
          index.size() ||
      crc32(index.data(), index.size()) != m_header.index_checksum)
    throw bloom_exception(BLOOM_CORRUPTED);
  m_index.resize(m_header.pages);
  for (std::size_t i = 0; i < m_index.size(); ++i) {
    const std::uint8_t* p = index.data() + 4 * i;
    // Little-endian whatever the host: 78 56 34 12 gives 0x12345678. The cast keeps a top byte of
    // 0x80 or more from being shifted into the sign of an int.
    m_index[i] = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }
  // A matching checksum does not prove the order, which the binary search in FromWholeIndex
  // depends on.
  if (!KeysRise(m_index.data(), m_index.size())) throw bloom_exception(BLOOM_CORRUPTED);
}

HashSetHeader HashSetFilter::ReadHeader(const ByteRangeSource& source) {
  std::uint8_t bytes[HASH_SET_PAGE_SIZE] = {};
  const std::size_t read = source.ReadDescriptionAt(bytes, sizeof bytes, 0);
  // The signature is judged first, so that a foreign file is reported as an unknown format and a
  // filter cut short as a corrupted one.
  if (!IsHashSetSignature(bytes, read)) throw bloom_exception(BLOOM_UNKNOWN_FORMAT);
  if (read < HASH_SET_HEADER_SIZE) throw bloom_exception(BLOOM_CORRUPTED);
  HashSetHeader header = HashSetHeader::Read(bytes);
  // The length must match exactly, so missing and surplus bytes both fail, and the unused rest of
  // the header's block must be zero.
  if (source.Length() != header.FileLength() || read != sizeof bytes ||
      std::any_of(bytes + HASH_SET_HEADER_SIZE, bytes + sizeof bytes,
                  [](auto b) { return b != 0; }))
    throw bloom_exception(BLOOM_CORRUPTED);
  return header;
}

// Both ends are inclusive. The first key returned belongs to page first *
// HASH_SET_INDEX_PART_KEYS, which Locate relies on to find its window.
std::vector<std::uint32_t> HashSetFilter::ReadIndexParts(std::uint64_t first,
                                                         std::uint64_t last) const {
  const std::uint64_t start = first * HASH_SET_INDEX_PART_SIZE;
  // The last part may be shorter than the others, so the end is held to the index's length.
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

HashSetFilter::IndexWindow HashSetFilter::WindowOf(std::uint64_t fingerprint) const {
  // The page lies within the reach of the predicted one (a page before it
  // when the fingerprint lies near the next page's base); the key after the
  // window's last page, read as well, shows that the page is not further on.
  const std::uint64_t predicted = m_header.PredictedPage(fingerprint);
  // Predicted page 100 with reach 3 gives low 96, high 103 and checked 104; in a filter of 102
  // pages, high and checked both become 101. Predicted page 2 gives low 0 instead of wrapping
  // below zero.
  const std::uint64_t reach = m_header.index_reach;
  IndexWindow window;
  window.low = predicted > reach ? predicted - reach - 1 : 0;
  window.high = std::min(m_header.pages - 1, predicted + reach);
  window.checked = std::min(m_header.pages - 1, window.high + 1);
  return window;
}

HashSetFilter::PageChoice HashSetFilter::FromWholeIndex(std::uint32_t key) const {
  // Finds the first key above `key` and steps back one: in 10, 20, 30, key 20 gives page 1 and key
  // 5 gives -1, before the first page.
  const auto after = std::upper_bound(m_index.begin(), m_index.end(), key);
  const std::int64_t page = static_cast<std::int64_t>(after - m_index.begin()) - 1;
  return {page, page < 0 ? 0 : m_index[static_cast<std::size_t>(page)]};
}

std::optional<HashSetFilter::PageChoice> HashSetFilter::Choose(const IndexWindow& window,
                                                               const std::uint32_t* keys,
                                                               std::uint32_t key) const {
  const std::size_t size = window.Size();
  // An index in parts is not checked for order when the filter is opened, so each window is
  // checked before it is searched.
  if (!KeysRise(keys, size)) return std::nullopt;
  const std::int64_t found =
      static_cast<std::int64_t>(std::upper_bound(keys, keys + size, key) - keys) - 1;
  // `found` counts from the window's start: with low 96, found 4 is page 100. With low 0, found -1
  // stays -1, which is a valid answer.
  const std::int64_t page = static_cast<std::int64_t>(window.low) + found;
  // A sound file never puts the page before the window or beyond its reach.
  if ((found < 0 && window.low > 0) ||
      (page >= 0 && static_cast<std::uint64_t>(page) > window.high))
    return std::nullopt;
  return PageChoice{page, found < 0 ? 0 : keys[found]};
}

HashSetFilter::PageChoice HashSetFilter::Locate(std::uint64_t fingerprint) const {
  const std::uint32_t key = m_header.layout.IndexKey(fingerprint);
  if (!m_index.empty()) return FromWholeIndex(key);
  const IndexWindow window = WindowOf(fingerprint);
  std::uint32_t kept[kKeptWindowKeys];
  std::vector<std::uint32_t> keys;
  const std::uint32_t* window_keys = kept;
  // KeptWindow also fails when a block is damaged or another thread is reading it. ReadIndexParts
  // then reads the parts anew, which serves the second case and throws for the first.
  if (window.Size() > kKeptWindowKeys ||
      !KeptWindow(window.low, window.checked, kept, /*read_missing=*/true)) {
    const std::uint64_t first_part = window.low / HASH_SET_INDEX_PART_KEYS;
    keys = ReadIndexParts(first_part, window.checked / HASH_SET_INDEX_PART_KEYS);
    // The keys read start at a part's first page, not at the window's, hence the offset.
    window_keys = keys.data() + (window.low - first_part * HASH_SET_INDEX_PART_KEYS);
  }
  if (const std::optional<PageChoice> choice = Choose(window, window_keys, key)) return *choice;
  throw bloom_exception(BLOOM_CORRUPTED);
}

// Reads nothing. An empty result means that the window is too large, not wholly kept or fails
// Choose; Locate settles each of these by reading or throwing.
std::optional<HashSetFilter::PageChoice> HashSetFilter::LocateInKept(
    std::uint64_t fingerprint) const {
  const std::uint32_t key = m_header.layout.IndexKey(fingerprint);
  if (!m_index.empty()) return FromWholeIndex(key);
  const IndexWindow window = WindowOf(fingerprint);
  std::uint32_t kept[kKeptWindowKeys];
  if (window.Size() > kKeptWindowKeys ||
      !KeptWindow(window.low, window.checked, kept, /*read_missing=*/false))
    return std::nullopt;
  return Choose(window, kept, key);
}

bool HashSetFilter::KeptWindow(std::uint64_t low, std::uint64_t checked, std::uint32_t* out,
                               bool read_missing) const {
  const std::uint64_t first_block = m_header.IndexOffset() / HASH_SET_PAGE_SIZE;
  // No real block number equals this value, so the first key always fetches its block. Later keys
  // fetch one only where the window crosses into the next block.
  std::uint64_t held = ~std::uint64_t{0};
  const std::uint8_t* block = nullptr;
  for (std::uint64_t i = low; i <= checked; ++i) {
    const std::uint64_t part = i / HASH_SET_INDEX_PART_KEYS;
    if (part / kIndexPartsPerBlock != held) {
      held = part / kIndexPartsPerBlock;
      block = read_missing ? m_blocks.Block(first_block + held) : m_blocks.Kept(first_block + held);
      // `out` may be partly filled by now; both callers discard it on false.
      if (block == nullptr) return false;
    }
    out[i - low] = IndexPartKey(block + part % kIndexPartsPerBlock * HASH_SET_INDEX_PART_SIZE,
                                i % HASH_SET_INDEX_PART_KEYS);
  }
  return true;
}

bool HashSetFilter::SoundBlock(std::uint64_t block, std::uint8_t* bytes, std::size_t size) const {
  // ReadHeader has already parsed the header, so its block is not kept even when KeepAll's sweep
  // reads it.
  if (block == 0) return false;
  if (block <= m_header.pages) {
    // With 5 pages, blocks 1 to 5 hold pages 0 to 4 and the index starts at block 6.
    const std::uint64_t page = block - 1;
    if (size != HASH_SET_PAGE_SIZE || (m_header.PageChecksums() && !PageIntact(bytes, page)))
      return false;
    ClearPageTail(bytes);
    return true;
  }
  // An index block is kept only when every part in it is sound: a lookup
  // that reads a damaged part then reads it anew and fails.
  if (!m_header.IndexInParts()) return false;
  // With 5 pages, block 7 is the second of the index, so its first part is kIndexPartsPerBlock.
  // The last block may hold fewer parts.
  const std::uint64_t first = (block - m_header.pages - 1) * kIndexPartsPerBlock;
  const std::uint64_t parts = std::min(kIndexPartsPerBlock, m_header.IndexParts() - first);
  for (std::uint64_t p = 0; p < parts; ++p)
    if (!IndexPartIntact(bytes + p * HASH_SET_INDEX_PART_SIZE, IndexPartKeys(m_header, first + p),
                         first + p))
      return false;
  return true;
}

// Returns -1 both for a filter without pages and for a key that lies before the first page.
std::int64_t HashSetFilter::PageOf(std::uint64_t key_prefix) const {
  if (m_header.pages == 0) return -1;
  return Locate(m_header.layout.Fingerprint(key_prefix)).page;
}

// `buffer` must have room for HASH_SET_PAGE_PADDING bytes behind the page, as CheckPage clears
// them too.
void HashSetFilter::ReadPage(std::uint64_t page, std::uint8_t* buffer) const {
  if (m_source->ReadAt(buffer, HASH_SET_PAGE_SIZE, HashSetHeader::PageOffset(page)) !=
      HASH_SET_PAGE_SIZE)
    throw bloom_exception(BLOOM_CORRUPTED);
  CheckPage(page, buffer);
}

void HashSetFilter::CheckPage(std::uint64_t page, std::uint8_t* bytes) const {
  // The checksum needs the bytes as stored, so it is checked before the tail is cleared.
  if (m_header.PageChecksums() && !PageIntact(bytes, page)) throw bloom_exception(BLOOM_CORRUPTED);
  ClearPageTail(bytes);
  std::memset(bytes + HASH_SET_PAGE_SIZE, 0, HASH_SET_PAGE_PADDING);
}

void HashSetFilter::ClearPageTail(std::uint8_t* bytes) const {
  // Rounds down to whole bytes: code bits in a last partial byte would be cleared with the tail.
  const std::uint64_t code_bytes = m_header.PageCodeBits() / 8;
  std::memset(bytes + code_bytes, 0, HASH_SET_PAGE_SIZE - code_bytes);
}

// Reads through the source and not through m_blocks, so that it judges the file's present bytes
// even where blocks are already kept.
void HashSetFilter::VerifyPages() const {
  constexpr std::uint64_t kPagesPerRead = 256;
  std::vector<std::uint8_t> block(kPagesPerRead * HASH_SET_PAGE_SIZE);
  std::uint64_t entries = 0;
  for (std::uint64_t first = 0; first < m_header.pages; first += kPagesPerRead) {
    // For 600 pages the reads take 256, 256 and 88.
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
  // In a filter without page checksums, this total is the one test made here of what the pages
  // hold.
  if (entries != m_header.entries) throw bloom_exception(BLOOM_CORRUPTED);
  // A whole index was read and checked by the constructor.
  if (!m_header.IndexInParts()) return;

  // The index, a block of parts at a time, with the last key of the block
  // before it for the order across them.
  constexpr std::uint64_t kPartsPerRead = 1024;
  std::uint64_t page = 0;
  std::uint32_t previous = 0;
  for (std::uint64_t first = 0; first < m_header.IndexParts(); first += kPartsPerRead) {
    // Inclusive, as ReadIndexParts expects: 1500 parts are read as 0 to 1023 and 1024 to 1499.
    const std::uint64_t last = std::min(first + kPartsPerRead, m_header.IndexParts()) - 1;
    const std::vector<std::uint32_t> keys = ReadIndexParts(first, last);
    // The test of `page` lets the very first key be 0, which would otherwise fail against the
    // initial `previous`.
    if (!KeysRise(keys.data(), keys.size()) || (page > 0 && keys.front() <= previous))
      throw bloom_exception(BLOOM_CORRUPTED);
    // Locate looks no further than the reach around the prediction, so a page beyond it could not
    // be found. `page` runs on across the reads, as the prediction is by page number in the whole
    // file.
    for (const std::uint32_t key : keys)
      if (m_header.DistanceFromPrediction(page++, key) > m_header.index_reach)
        throw bloom_exception(BLOOM_CORRUPTED);
    previous = keys.back();
  }
}

bool HashSetFilter::ContainsPrefix(std::uint64_t key_prefix) const {
  // Without pages there is neither an index key to search nor a page 0 to read.
  if (m_header.pages == 0) return false;
  return ContainsFingerprint(m_header.layout.Fingerprint(key_prefix), std::nullopt);
}

bool HashSetFilter::ContainsFingerprint(std::uint64_t fingerprint,
                                        const std::optional<PageChoice>& located) const {
  // A key before the first page reads that page all the same: every lookup
  // costs the same reads and finds a shortened or damaged file alike.
  const PageChoice choice = located ? *located : Locate(fingerprint);
  const auto page = static_cast<std::uint64_t>(std::max<std::int64_t>(choice.page, 0));
  alignas(64) std::uint8_t buffer[HASH_SET_PAGE_SIZE + HASH_SET_PAGE_PADDING];
  // A lookup whose page was kept before it may have read nothing: the
  // source confirms that its bytes are still those the blocks came from.
  const std::uint64_t page_block = HashSetHeader::PageOffset(page) / HASH_SET_PAGE_SIZE;
  if (m_blocks.IsKept(page_block)) m_source->ConfirmUnchanged();
  const std::uint8_t* bytes = m_blocks.Block(page_block);
  // Either the block is unsound or short, and ReadPage throws, or another thread is reading it,
  // and this lookup uses a copy of its own.
  if (bytes == nullptr) {
    ReadPage(page, buffer);
    bytes = buffer;
  }
  if (choice.page < 0) return false;
  const HashSetLayout& layout = m_header.layout;
  // Widened before the shift so that no upper bits are lost. With key_shift 8, key 0x12 gives base
  // 0x1200, and fingerprint 0x1234 is searched for as 0x34.
  const std::uint64_t base = std::uint64_t{choice.key} << layout.key_shift;
  return PageContains(bytes, fingerprint - base, layout.low_bits, m_header.PageCodeBits());
}

bool HashSetFilter::Contains(std::string_view password) const {
  return ContainsPrefix(PasswordKeyPrefix(m_header.key, password));
}
