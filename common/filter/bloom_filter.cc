#include "common/filter/bloom_filter.h"

#include "common/filter/digest.h"
#include "common/platform/wipe_memory.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

std::uint32_t ArrayBytes(std::uint32_t bits) { return bits / 8 + 1; }

}  // namespace

CBloomFilter::CBloomFilter() = default;

CBloomFilter::~CBloomFilter() {
  try {
    Close();
  } catch (...) {
    // Nowhere to report it from a destructor.
  }
}

void CBloomFilter::Create(const char* fileName, bool compatible) {
  if (m_file.IsOpen()) throw bloom_exception(BLOOM_ALREADY_OPENED);
  Create(FileDescriptor::CreateTruncated(fileName), compatible);
}

void CBloomFilter::Create(FileDescriptor file, bool compatible) {
  if (m_file.IsOpen()) throw bloom_exception(BLOOM_ALREADY_OPENED);
  m_header.SetMode(compatible);
  if (!compatible) {
    m_header.SetVersion(BLOOM_VERSION);
    m_header.SetHashCount(BLOOM_HASH_COUNT);
  }
  m_file = std::move(file);
  m_header.Write(m_file);
}

void CBloomFilter::Allocate(std::uint64_t n, bool inMemory) {
  if (n == 0) return;
  const BloomLayout layout = m_header.Layout();
  if (layout.read_only) throw bloom_exception(BLOOM_ILLEGAL_OPERATION);
  // Refused before the header changes: a new m with the old array would put
  // bit positions past its end, and rewriting the header truncates the file.
  if (!inMemory && m_loaded) throw bloom_exception(BLOOM_ALREADY_LOADED);
  const std::uint32_t m = layout.sha1 ? CompatibleBitsForElements(n) : BitsForElements(n);
  m_header.SetBitCount(m);
  m_header.Write(m_file);
  if (inMemory) {
    m_loaded = true;
    m_modified = true;
    m_array.assign(ArrayBytes(m), 0);
  } else {
    m_file.Truncate(std::uint64_t{layout.data_offset} + ArrayBytes(m));
  }
}

void CBloomFilter::Open(const char* fileName, OpenMode mode) {
  if (m_file.IsOpen()) throw bloom_exception(BLOOM_ALREADY_OPENED);
  m_file = FileDescriptor::OpenExisting(fileName, mode == OpenMode::ReadOnly
                                                      ? FileDescriptor::Access::ReadOnly
                                                      : FileDescriptor::Access::ReadWrite);
  if (m_file.Kind() != FileKind::Regular) throw bloom_exception(BLOOM_UNKNOWN_FORMAT);
  m_header.Read(m_file);
  if (m_header.Recognize() == BLOOM_FORMAT_UNKNOWN) throw bloom_exception(BLOOM_UNKNOWN_FORMAT);
  m_header.Layout();  // refuses unsupported versions and hash counts
}

void CBloomFilter::Load() {
  if (!m_file.IsOpen()) throw bloom_exception(BLOOM_NOT_OPENED);
  const BloomLayout layout = m_header.Layout();
  const std::uint32_t expected = ArrayBytes(m_header.BitCount());
  // The length is checked before reading, so a damaged file never makes us
  // read (or allocate) more than the header promises.
  const std::uint64_t length = m_file.Length();
  if (length < layout.data_offset || length - layout.data_offset != expected)
    throw bloom_exception(BLOOM_CORRUPTED);
  const std::size_t held = m_array.size();
  m_array.resize(held + expected);
  std::size_t read;
  try {
    read = m_file.ReadAt(m_array.data() + held, expected, layout.data_offset);
  } catch (...) {
    m_array.resize(held);  // nothing is known to have been read
    throw;
  }
  if (read != expected) {  // shortened while we read
    m_array.resize(held + read);
    throw bloom_exception(BLOOM_CORRUPTED);
  }
  m_loaded = true;
  // Made here rather than at the first check, so that checks only read.
  if (m_header.BitCount() != 0) m_modulo = FastModulo(m_header.BitCount());
}

std::uint32_t CBloomFilter::UsableBitCount() const {
  const std::uint32_t m = m_header.BitCount();
  if (m == 0 || (m_loaded && m_array.empty())) throw bloom_exception(BLOOM_NOT_LOADED);
  return m;
}

std::uint32_t CBloomFilter::Positions(const void* word, std::uint32_t length,
                                      const BloomLayout& layout, std::uint32_t m,
                                      std::uint32_t positions[8]) const {
  std::uint8_t digest[HASH_DIGESTSIZE];
  if (layout.sha1)
    sha1_digest(word, length, digest);
  else
    sha256_digest(word, length, digest);
  const std::uint32_t count = DigestPositions(digest, layout, m, positions);
  WipeMemory(digest, sizeof digest);  // the word may be a password
  return count;
}

std::uint32_t CBloomFilter::DigestPositions(const std::uint8_t* digest, const BloomLayout& layout,
                                            std::uint32_t m, std::uint32_t positions[8]) const {
  if (m_modulo.divisor() != m) m_modulo = FastModulo(m);
  const FastModulo modulo = m_modulo;
  // Layout() guarantees k words fit in the digest.
  const std::uint32_t k = layout.hash_count;
  for (std::uint32_t j = 0; j < k; ++j) {
    const std::uint8_t* p = digest + 4 * j;
    const std::uint32_t value =
        p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    positions[j] = modulo(value);
  }
  return k;
}

std::uint8_t CBloomFilter::ReadFileByte(std::uint64_t offset) const {
  std::uint8_t byte;
  if (m_file.ReadAt(&byte, 1, offset) != 1) throw bloom_exception(BLOOM_CORRUPTED);
  return byte;
}

bool CBloomFilter::Check(const void* word, std::uint32_t length) {
  const std::uint32_t m = UsableBitCount();
  const BloomLayout layout = m_header.Layout();
  std::uint32_t positions[8];
  const std::uint32_t k = Positions(word, length, layout, m, positions);
  if (m_loaded) {
    const std::uint8_t* array = m_array.data();
    for (std::uint32_t j = 0; j < k; ++j)
      if ((array[positions[j] / 8] & (1u << (positions[j] % 8))) == 0) return false;
    return true;
  }
  for (std::uint32_t j = 0; j < k; ++j) {
    const std::uint8_t byte = ReadFileByte(std::uint64_t{layout.data_offset} + positions[j] / 8);
    if ((byte & (1u << (positions[j] % 8))) == 0) return false;
  }
  return true;
}

void CBloomFilter::Insert(const void* word, std::uint32_t length) {
  const std::uint32_t m = UsableBitCount();
  const BloomLayout layout = m_header.Layout();
  if (layout.read_only) throw bloom_exception(BLOOM_ILLEGAL_OPERATION);
  std::uint32_t positions[8];
  const std::uint32_t k = Positions(word, length, layout, m, positions);
  SetBits(layout, positions, k);
}

void CBloomFilter::InsertDigest(const std::uint8_t* digest) {
  const std::uint32_t m = UsableBitCount();
  const BloomLayout layout = m_header.Layout();
  if (layout.read_only) throw bloom_exception(BLOOM_ILLEGAL_OPERATION);
  std::uint32_t positions[8];
  const std::uint32_t k = DigestPositions(digest, layout, m, positions);
  SetBits(layout, positions, k);
}

void CBloomFilter::InsertDigests(const std::uint8_t* digests, std::size_t count,
                                 std::size_t stride) {
  if (count == 0) return;
  const std::uint32_t m = UsableBitCount();
  const BloomLayout layout = m_header.Layout();
  if (layout.read_only) throw bloom_exception(BLOOM_ILLEGAL_OPERATION);
  if (!m_loaded) {
    for (std::size_t i = 0; i < count; ++i) InsertDigest(digests + i * stride);
    return;
  }
  // The positions of the next kAhead digests wait in a ring while their
  // bytes are fetched.
  constexpr std::size_t kAhead = 16;
  std::uint32_t ring[kAhead][8];
  std::uint8_t* const array = m_array.data();
  const std::uint32_t k = layout.hash_count;
  const auto fetch = [&](std::size_t i) {
    std::uint32_t* positions = ring[i % kAhead];
    DigestPositions(digests + i * stride, layout, m, positions);
    for (std::uint32_t j = 0; j < k; ++j) __builtin_prefetch(array + positions[j] / 8, 1);
  };
  for (std::size_t i = 0; i < std::min(count, kAhead); ++i) fetch(i);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t* positions = ring[i % kAhead];
    for (std::uint32_t j = 0; j < k; ++j)
      array[positions[j] / 8] |= static_cast<std::uint8_t>(1u << (positions[j] % 8));
    if (i + kAhead < count) fetch(i + kAhead);
  }
  m_modified = m_modified || k > 0;
}

void CBloomFilter::SetBits(const BloomLayout& layout, const std::uint32_t* positions,
                           std::uint32_t k) {
  if (m_loaded) {
    std::uint8_t* array = m_array.data();
    for (std::uint32_t j = 0; j < k; ++j)
      array[positions[j] / 8] |= static_cast<std::uint8_t>(1u << (positions[j] % 8));
    m_modified = m_modified || k > 0;
    return;
  }
  for (std::uint32_t j = 0; j < k; ++j) {
    const std::uint64_t offset = std::uint64_t{layout.data_offset} + positions[j] / 8;
    const std::uint8_t byte =
        ReadFileByte(offset) | static_cast<std::uint8_t>(1u << (positions[j] % 8));
    m_file.WriteAt(&byte, 1, offset);
  }
}

std::uint8_t CBloomFilter::GetByte(std::uint32_t index) {
  UsableBitCount();
  if (index >= ByteSize()) throw std::out_of_range("Invalid array subscript");
  if (m_loaded) return m_array[index];
  return ReadFileByte(std::uint64_t{m_header.Layout().data_offset} + index);
}

std::uint32_t CBloomFilter::ByteSize() const {
  return m_loaded ? static_cast<std::uint32_t>(m_array.size()) : ArrayBytes(m_header.BitCount());
}

BloomLayout CBloomFilter::SavableLayout() const {
  if (!m_loaded) throw bloom_exception(BLOOM_ILLEGAL_OPERATION);
  if (!m_file.IsOpen()) throw bloom_exception(BLOOM_NOT_OPENED);
  if (ByteSize() == 0) throw bloom_exception(BLOOM_NOT_LOADED);
  const BloomLayout layout = m_header.Layout();
  if (layout.read_only) throw bloom_exception(BLOOM_ILLEGAL_OPERATION);
  return layout;
}

void CBloomFilter::Save() {
  const BloomLayout layout = SavableLayout();
  m_header.Write(m_file);
  m_file.WriteAt(m_array.data(), m_array.size(), layout.data_offset);
}

void CBloomFilter::SaveAs(FileDescriptor file) {
  SavableLayout();
  m_file = std::move(file);
  Save();
  m_modified = false;
}

void CBloomFilter::Close() {
  if (m_modified) {
    Save();
    m_modified = false;
  }
  if (m_file.IsOpen()) m_file.Close();
  ByteArray().swap(m_array);
}

void CBloomFilter::Reset() {
  if (m_file.IsOpen()) m_file.Close();
  ByteArray().swap(m_array);
  m_header.SetMode(false);
  m_header.SetVersion(BLOOM_VERSION);
  m_header.SetHashCount(BLOOM_HASH_COUNT);
  m_loaded = false;
  m_modified = false;
}
