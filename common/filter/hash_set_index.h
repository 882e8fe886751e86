// The page index of a hash-set filter as the file stores it: from version
// 3.02 on in parts of HASH_SET_INDEX_PART_KEYS 32-bit keys, each followed by
// the CRC-32C of its key bytes and then of its part number as 8
// little-endian bytes, so that a lookup checks the part it reads and a part
// read from the wrong place fails as a damaged one does; before, the keys
// alone, under one CRC-32 in the header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/filter/hash_set_format.h"

// The index bytes of `keys` for `header` (its version and pages), and, for
// a version without parts, the checksum the header carries.
std::vector<std::uint8_t> EncodeIndex(const std::vector<std::uint32_t>& keys,
                                      HashSetHeader& header);

// The keys part `part` of `header`'s index holds.
std::size_t IndexPartKeys(const HashSetHeader& header, std::uint64_t part);

// Writes the checksum behind the keys of part `part`, stored at `bytes`.
void SealIndexPart(std::uint8_t* bytes, std::size_t keys, std::uint64_t part);

// Whether the `keys` keys of part `part` at `bytes` carry their checksum.
bool IndexPartIntact(const std::uint8_t* bytes, std::size_t keys, std::uint64_t part);

// Key `i` of the part at `bytes`.
inline std::uint32_t IndexPartKey(const std::uint8_t* bytes, std::size_t i) {
  const std::uint8_t* p = bytes + 4 * i;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Decodes the `keys` keys of part `part` at `bytes` into `out`: false when
// the part's checksum is wrong.
bool DecodeIndexPart(const std::uint8_t* bytes, std::size_t keys, std::uint64_t part,
                     std::uint32_t* out);

// Whether `count` keys rise strictly.
bool KeysRise(const std::uint32_t* keys, std::size_t count);
