#include "common/filter/hash_set_page.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/filter/bloom_error.h"
#include "common/filter/crc32c.h"

namespace {

// The 64 bits from bit `bit` on.
std::uint64_t Read64(const std::uint8_t* bytes, std::uint64_t bit) {
  std::uint64_t word;
  std::memcpy(&word, bytes + bit / 8, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  const unsigned shift = bit % 8;
  if (shift == 0) return word;
  return word >> shift | std::uint64_t{bytes[bit / 8 + 8]} << (64 - shift);
}

// Ors the low `count` bits of `value` (count <= 64) in from bit `bit` on.
void Write(std::uint8_t* bytes, std::uint64_t bit, std::uint64_t value, std::uint32_t count) {
  for (std::uint32_t done = 0; done < count;) {
    const std::uint64_t at = bit + done;
    const std::uint32_t take = std::min<std::uint32_t>(8 - at % 8, count - done);
    const auto part = static_cast<std::uint8_t>((value >> done) & ((1u << take) - 1));
    bytes[at / 8] |= static_cast<std::uint8_t>(part << (at % 8));
    done += take;
  }
}

std::uint64_t LowMask(std::uint32_t low_bits) {
  return low_bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << low_bits) - 1;
}

}  // namespace

// The page scan counts bits a word at a time: built once more for
// processors with a popcount instruction, which the program picks at load
// time, as the baseline x86-64 has none and a call per word costs a third
// of a lookup.
#if defined(__x86_64__) && defined(__GNUC__)
#define TARVOK_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define TARVOK_POPCOUNT_CLONES
#endif

void EncodePage(const std::uint64_t* offsets, std::size_t count, std::uint32_t low_bits,
                std::uint8_t* page) {
  std::memset(page, 0, HASH_SET_PAGE_SIZE);
  page[0] = static_cast<std::uint8_t>(count);
  page[1] = static_cast<std::uint8_t>(count >> 8);
  const std::uint64_t mask = LowMask(low_bits);
  for (std::size_t i = 0; i < count; ++i)
    Write(page, 16 + i * low_bits, offsets[i] & mask, low_bits);
  const std::uint64_t high_start = 16 + std::uint64_t{count} * low_bits;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t bit = high_start + (offsets[i] >> low_bits) + i;
    page[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  }
}

std::uint32_t PageChecksum(const std::uint8_t* page, std::uint64_t number) {
  std::uint8_t number_bytes[8];
  for (int i = 0; i < 8; ++i) number_bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
  const std::uint32_t crc = crc32c(page, HASH_SET_PAGE_SIZE - HASH_SET_PAGE_CHECKSUM_SIZE);
  return crc32c(number_bytes, sizeof number_bytes, crc);
}

void SealPage(std::uint8_t* page, std::uint64_t number) {
  const std::uint32_t checksum = PageChecksum(page, number);
  std::uint8_t* at = page + HASH_SET_PAGE_SIZE - HASH_SET_PAGE_CHECKSUM_SIZE;
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(checksum >> (8 * i));
}

bool PageIntact(const std::uint8_t* page, std::uint64_t number) {
  const std::uint8_t* at = page + HASH_SET_PAGE_SIZE - HASH_SET_PAGE_CHECKSUM_SIZE;
  const std::uint32_t stored =
      at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
  return stored == PageChecksum(page, number);
}

void PrefetchLookup(const std::uint8_t* page, std::uint64_t offset, std::uint32_t low_bits,
                    std::uint64_t spread) {
  constexpr std::uint64_t kLine = 64;
  const std::uint64_t count = PageCount(page);
  const auto place = static_cast<std::uint64_t>(
      std::min<unsigned __int128>(count, static_cast<unsigned __int128>(offset) * count / spread));
  // The scan of the high parts runs from their start to the offset's place;
  // its low part lies within a few lines of the even guess.
  const std::uint64_t high_start = (16 + count * low_bits) / 8;
  const std::uint64_t high_end = std::min<std::uint64_t>(
      (16 + count * low_bits + (offset >> low_bits) + place) / 8, HASH_SET_PAGE_SIZE);
  const std::uint64_t low = (16 + place * low_bits) / 8;
  const auto ask = [page](std::uint64_t byte) {
    __builtin_prefetch(page + std::min<std::uint64_t>(byte, HASH_SET_PAGE_SIZE - 1));
  };
  for (std::uint64_t byte = high_start; byte <= high_end + kLine; byte += kLine) ask(byte);
  for (std::uint64_t byte = low > kLine ? low - kLine : 0; byte <= low + kLine; byte += kLine)
    ask(byte);
}

TARVOK_POPCOUNT_CLONES bool PageContains(const std::uint8_t* page, std::uint64_t offset,
                                         std::uint32_t low_bits, std::uint64_t code_bits) {
  const std::uint64_t count = PageCount(page);
  const std::uint64_t high_start = 16 + count * low_bits;
  if (count == 0 || high_start + count > code_bits) throw bloom_exception(BLOOM_CORRUPTED);
  const std::uint64_t high = offset >> low_bits;
  if (high > code_bits) return false;

  // Past the high-th 0 bit start the offsets whose high part is `high`.
  std::uint64_t bit = high_start;
  std::uint64_t zeros = high;
  while (zeros > 0) {
    if (bit >= code_bits) return false;
    const std::uint64_t word = Read64(page, bit);
    const auto word_zeros = static_cast<std::uint64_t>(64 - std::popcount(word));
    if (word_zeros < zeros) {
      zeros -= word_zeros;
      bit += 64;
      continue;
    }
    std::uint64_t inverted = ~word;
    for (std::uint64_t skip = 1; skip < zeros; ++skip) inverted &= inverted - 1;
    bit += static_cast<std::uint64_t>(std::countr_zero(inverted)) + 1;
    zeros = 0;
  }
  // Each 1 bit from here on is one offset of this high part, in order.
  const std::uint64_t low = offset & LowMask(low_bits);
  for (std::uint64_t index = bit - high_start - high; bit < code_bits && index < count;
       ++bit, ++index) {
    if (((page[bit / 8] >> (bit % 8)) & 1) == 0) return false;
    const std::uint64_t stored = Read64(page, 16 + index * low_bits) & LowMask(low_bits);
    if (stored == low) return true;
    if (stored > low) return false;
  }
  return false;
}
