// One page of a hash-set filter: a count and the Elias-Fano code of the
// page's fingerprints, each taken as its offset from the page's base (its
// index key shifted back). Bits are numbered from the least significant bit
// of byte 0 on.
//
//   bits 0-15    count c (little-endian)
//   next c × l   the low l bits of each offset, in order
//   next         the high parts (offset >> l) in unary: for each high value
//                h = 0, 1, ... one 1 bit per offset with that high part, then
//                a 0 bit; zero bits to the end of the page
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/filter/hash_set_format.h"

// Bytes of zeros a page buffer carries beyond the page, so that reads of 64
// bits anywhere in the page stay inside it.
inline constexpr std::size_t HASH_SET_PAGE_PADDING = 16;

// The bits that `count` offsets take when the last (largest) is `last`.
inline std::uint64_t PageBits(std::uint64_t count, std::uint64_t last, std::uint32_t low_bits) {
  return 16 + count * (low_bits + 1) + (last >> low_bits) + 1;
}
inline constexpr std::uint64_t kPageBits = HASH_SET_PAGE_SIZE * 8;

// Codes `count` strictly increasing offsets that fit (PageBits <= kPageBits)
// into the HASH_SET_PAGE_SIZE bytes of `page`.
void EncodePage(const std::uint64_t* offsets, std::size_t count, std::uint32_t low_bits,
                std::uint8_t* page);

// Whether `page` (padded with HASH_SET_PAGE_PADDING zero bytes) holds
// `offset`. A page whose count leaves no room for its codes throws
// bloom_exception BLOOM_CORRUPTED.
bool PageContains(const std::uint8_t* page, std::uint64_t offset, std::uint32_t low_bits);
