// A word's digest as a new filter of either format draws the word's bit
// positions from it, for callers that hash words before the filter exists
// (to count them first) and set their bits later with InsertDigest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/filter/bloom_header.h"
#include "common/filter/digest.h"

// The leading bytes of the digest that the positions use: 4 × k.
constexpr std::size_t PositionDigestSize(bool compatible) {
  return 4 * std::size_t{compatible ? COMPATIBLE_HASH_COUNT : BLOOM_HASH_COUNT};
}

// SHA-1 of the word for the compatible format, SHA-256 for the own one.
inline void PositionDigest(bool compatible, const void* word, std::uint32_t length,
                           std::uint8_t out[HASH_DIGESTSIZE]) {
  if (compatible)
    sha1_digest(word, length, out);
  else
    sha256_digest(word, length, out);
}
