/*
 * Derives a filter's layout from a key count and a target rate, and carries the header's fields to
 * and from 64 little-endian bytes. The fingerprint range is fixed first, and the low-bit width and
 * index shift follow from it. Write ends by sealing the bytes with a CRC, which Read checks before
 * it takes any field; Read then has Sound compare the fields with each other. Read looks at
 * neither the signature nor whether the version is known, so IsHashSetSignature has to accept the
 * bytes first.
 */
#include "common/filter/hash_set_format.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "common/filter/bloom_error.h"
#include "common/filter/crc32.h"

namespace {

constexpr char kSignature[] = "bloom";
// Leaves out the terminating NUL, so the version follows directly at byte 5.
constexpr std::size_t kSignatureSize = sizeof kSignature - 1;
constexpr std::size_t kChecksumOffset = HASH_SET_HEADER_SIZE - 4;

// Lowest byte first on any host: 0x0302 in two bytes becomes 02 03.
void Store(std::uint8_t* p, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t Load(const std::uint8_t* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

}  // namespace

// For 1,000,000 keys at 1e-6 the range is about 1.25e12 and the mean gap 1,250,000, so low_bits is
// 20; the largest fingerprint takes 41 bits, so key_shift is 9.
HashSetLayout HashSetLayout::For(std::uint64_t keys, double rate) {
  HashSetLayout layout;
  // The default range of 1 passes Sound, and returning here avoids dividing by zero keys below.
  if (keys == 0) return layout;
  if (keys > MostKeys(rate))
    throw std::invalid_argument("False-positive rate too small for this many keys");
  const long double range =
      std::ceil(static_cast<long double>(keys) / (rate * HASH_SET_DESIGN_SHARE));
  layout.range = static_cast<std::uint64_t>(range);
  // Elias-Fano costs low_bits + 1 + gap / 2^low_bits bits per entry for a
  // mean gap `gap`: least for the largest power of two not above the gap.
  layout.low_bits = static_cast<std::uint32_t>(std::bit_width(layout.range / keys) - 1);
  const int width = std::bit_width(layout.range - 1);
  layout.key_shift = width > 32 ? static_cast<std::uint32_t>(width - 32) : 0;
  return layout;
}

std::uint64_t HashSetLayout::MostKeys(double rate) {
  // One less than the bound, so that the rounded-up range stays below it.
  const long double most = std::floor(0x1p63L * (rate * HASH_SET_DESIGN_SHARE)) - 1;
  // A tiny rate can make the bound negative, which must not be converted to an unsigned type.
  return most >= 0 ? static_cast<std::uint64_t>(most) : 0;
}

void HashSetHeader::Write(std::uint8_t bytes[HASH_SET_HEADER_SIZE]) const {
  // Read rejects reserved bytes that are not zero, so those not stored below must be cleared here.
  std::memset(bytes, 0, HASH_SET_HEADER_SIZE);
  std::memcpy(bytes, kSignature, kSignatureSize);
  Store(bytes + 5, version, 2);
  bytes[7] = static_cast<std::uint8_t>(key);
  bytes[8] = HASH_SET_PAGE_SHIFT;
  bytes[9] = static_cast<std::uint8_t>(layout.low_bits);
  bytes[10] = static_cast<std::uint8_t>(layout.key_shift);
  Store(bytes + 12, entries, 8);
  Store(bytes + 20, layout.range, 8);
  Store(bytes + 28, std::bit_cast<std::uint64_t>(rate), 8);
  Store(bytes + 36, pages, 8);
  Store(bytes + 44, min_count, 8);
  if (IndexInParts())
    Store(bytes + 52, index_reach, 8);
  else
    Store(bytes + 52, index_checksum, 4);
  Store(bytes + kChecksumOffset, crc32(bytes, kChecksumOffset), 4);
}

HashSetHeader HashSetHeader::Read(const std::uint8_t bytes[HASH_SET_HEADER_SIZE]) {
  if (Load(bytes + kChecksumOffset, 4) != crc32(bytes, kChecksumOffset))
    throw bloom_exception(BLOOM_CORRUPTED);
  const std::optional<KeyKind> key = KeyKindFromByte(bytes[7]);
  if (!key || bytes[8] != HASH_SET_PAGE_SHIFT) throw bloom_exception(BLOOM_UNSUPPORTED_VERSION);
  HashSetHeader header;
  header.version = static_cast<std::uint16_t>(Load(bytes + 5, 2));
  header.key = *key;
  header.layout.low_bits = bytes[9];
  header.layout.key_shift = bytes[10];
  header.entries = Load(bytes + 12, 8);
  header.layout.range = Load(bytes + 20, 8);
  header.rate = std::bit_cast<double>(Load(bytes + 28, 8));
  header.pages = Load(bytes + 36, 8);
  header.min_count = Load(bytes + 44, 8);
  // Depends on the version loaded above: bytes 52 to 59 are either the reach, or a checksum and
  // four zero bytes.
  if (header.IndexInParts()) {
    header.index_reach = Load(bytes + 52, 8);
  } else {
    header.index_checksum = static_cast<std::uint32_t>(Load(bytes + 52, 4));
    if (Load(bytes + 56, 4) != 0) throw bloom_exception(BLOOM_CORRUPTED);
  }
  if (!header.Sound() || bytes[11] != 0) throw bloom_exception(BLOOM_CORRUPTED);
  return header;
}

bool HashSetHeader::Sound() const {
  // Fingerprints below 2^63, index keys of 32 bits, low parts within a
  // 64-bit word, a target a writer accepts.
  const bool layout_sound =
      layout.range >= 1 && layout.range < (std::uint64_t{1} << 63) && layout.low_bits < 64 &&
      layout.key_shift < 64 && std::bit_width(layout.range - 1) <= 32 + layout.key_shift &&
      rate >= HASH_SET_MIN_RATE && rate <= HASH_SET_MAX_RATE && min_count >= 1;
  // The arithmetic below needs these bounds: range - 1 must not wrap and the shift must stay under
  // 64.
  if (!layout_sound) return false;
  // Every page holds at least one entry and at most what its bits code; the
  // pages' index keys rise strictly; fingerprints are distinct, and the
  // range was chosen for a rate below the target.
  const std::uint64_t per_page = (PageCodeBits() - 17) / (layout.low_bits + 1);
  const std::uint64_t index_keys = ((layout.range - 1) >> layout.key_shift) + 1;
  // The page limit comes first because it keeps pages * per_page from overflowing.
  return pages < (std::uint64_t{1} << 40) && pages <= entries && (entries == 0) == (pages == 0) &&
         entries <= pages * per_page && pages <= index_keys && entries <= layout.range &&
         DesignedRate() <= rate && index_reach <= pages;
}

double HashSetHeader::DesignedRate() const {
  return static_cast<double>(entries) / static_cast<double>(layout.range);
}

bool IsHashSetSignature(const std::uint8_t* bytes, std::size_t size) {
  // Seven bytes cover the signature and version, so the size test must precede both reads.
  if (size < 7 || std::memcmp(bytes, kSignature, kSignatureSize) != 0) return false;
  const std::uint64_t version = Load(bytes + 5, 2);
  return version == HASH_SET_VERSION || version == HASH_SET_VERSION_WHOLE_INDEX ||
         version == HASH_SET_VERSION_UNCHECKED;
}
