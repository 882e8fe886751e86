// One page of a hash-set filter: a count and the Elias-Fano code of the
// page's fingerprints, each taken as its offset from the page's base (its
// index key shifted back). Bits are numbered from the least significant bit
// of byte 0 on.
//
//   bits 0-15    count c (little-endian)
//   next c × l   the low l bits of each offset, in order
//   next         the high parts (offset >> l) in unary: for each high value
//                h = 0, 1, ... one 1 bit per offset with that high part, then
//                a 0 bit; zero bits to the end of the codes
//   last 4 bytes CRC-32C of the page's other bytes and then of its number
//                as 8 little-endian bytes (version 3.01 on; the codes of
//                an earlier page reach its end)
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

// Codes `count` strictly increasing offsets that fit (PageBits at most the
// header's PageCodeBits) into the HASH_SET_PAGE_SIZE bytes of `page`, zero
// beyond the codes.
void EncodePage(const std::uint64_t* offsets, std::size_t count, std::uint32_t low_bits,
                std::uint8_t* page);

// The checksum of page number `number`, over all its bytes but the checksum's.
std::uint32_t PageChecksum(const std::uint8_t* page, std::uint64_t number);
// Writes the checksum into the last bytes of a coded page.
void SealPage(std::uint8_t* page, std::uint64_t number);
// Whether a page read as number `number` carries the checksum of its bytes.
bool PageIntact(const std::uint8_t* page, std::uint64_t number);

// The count a page's first bits give.
inline std::uint64_t PageCount(const std::uint8_t* page) {
  return page[0] | std::uint64_t{page[1]} << 8;
}

// Asks the processor early for the memory that PageContains of `offset`
// will read in `page` (a page's offsets spread over about `spread` values):
// the high parts up to where the offset would lie if the page's offsets
// were spread evenly, and the low parts around that place. Reads only the
// count, checks nothing.
void PrefetchLookup(const std::uint8_t* page, std::uint64_t offset, std::uint32_t low_bits,
                    std::uint64_t spread);

// Whether `page` holds `offset`: its first `code_bits` bits, zero beyond
// them and padded with HASH_SET_PAGE_PADDING zero bytes. A page whose count
// leaves no room for its codes throws bloom_exception BLOOM_CORRUPTED.
bool PageContains(const std::uint8_t* page, std::uint64_t offset, std::uint32_t low_bits,
                  std::uint64_t code_bits);
