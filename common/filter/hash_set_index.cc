/*
 * Lays out, seals, checks and decodes the page index. EncodeIndex stores the keys in little-endian
 * order, either as one run whose checksum goes into the header or part by part, sealing each part
 * behind its keys; DecodeIndexPart checks a part before it hands out its keys. Sealing and
 * checking share PartChecksum, so both cover the same bytes in the same order.
 */
#include "common/filter/hash_set_index.h"

#include "common/filter/crc32.h"
#include "common/filter/crc32c.h"

#include <algorithm>

namespace {

void Store32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t PartChecksum(const std::uint8_t* bytes, std::size_t keys, std::uint64_t part) {
  std::uint8_t number[8];
  for (int i = 0; i < 8; ++i) number[i] = static_cast<std::uint8_t>(part >> (8 * i));
  // The CRC of the key bytes is carried on into the part number, so the result depends on both.
  return crc32c(number, sizeof number, crc32c(bytes, 4 * keys));
}

}  // namespace

std::vector<std::uint8_t> EncodeIndex(const std::vector<std::uint32_t>& keys,
                                      HashSetHeader& header) {
  std::vector<std::uint8_t> bytes(header.IndexLength());
  if (!header.IndexInParts()) {
    for (std::size_t i = 0; i < keys.size(); ++i) Store32(bytes.data() + 4 * i, keys[i]);
    header.index_checksum = crc32(bytes.data(), bytes.size());
    return bytes;
  }
  for (std::uint64_t part = 0; part < header.IndexParts(); ++part) {
    std::uint8_t* at = bytes.data() + part * HASH_SET_INDEX_PART_SIZE;
    const std::size_t count = IndexPartKeys(header, part);
    for (std::size_t i = 0; i < count; ++i)
      Store32(at + 4 * i, keys[part * HASH_SET_INDEX_PART_KEYS + i]);
    SealIndexPart(at, count, part);
  }
  return bytes;
}

std::size_t IndexPartKeys(const HashSetHeader& header, std::uint64_t part) {
  // `part` must be below IndexParts(), or the subtraction below wraps. With 10 pages and 4 keys a
  // part, parts 0 to 2 hold 4, 4 and 2 keys.
  const std::uint64_t first = part * HASH_SET_INDEX_PART_KEYS;
  return static_cast<std::size_t>(std::min(HASH_SET_INDEX_PART_KEYS, header.pages - first));
}

void SealIndexPart(std::uint8_t* bytes, std::size_t keys, std::uint64_t part) {
  Store32(bytes + 4 * keys, PartChecksum(bytes, keys, part));
}

bool IndexPartIntact(const std::uint8_t* bytes, std::size_t keys, std::uint64_t part) {
  // The "key" just past the last one is the stored checksum.
  return IndexPartKey(bytes, keys) == PartChecksum(bytes, keys, part);
}

bool DecodeIndexPart(const std::uint8_t* bytes, std::size_t keys, std::uint64_t part,
                     std::uint32_t* out) {
  // Checked first, so `out` stays untouched when the part fails.
  if (!IndexPartIntact(bytes, keys, part)) return false;
  for (std::size_t i = 0; i < keys; ++i) out[i] = IndexPartKey(bytes, i);
  return true;
}

bool KeysRise(const std::uint32_t* keys, std::size_t count) {
  // Starts at 1, so an empty list or a single key counts as rising.
  for (std::size_t i = 1; i < count; ++i)
    if (keys[i] <= keys[i - 1]) return false;
  return true;
}
