// Table-driven forms shared by the reflected CRC-32 variants: the tables of
// a polynomial for eight bytes at a time (table 0 alone is the classic
// byte-at-a-time one), and the update of the register (without the final
// XOR).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables ReflectedCrcTables(std::uint32_t polynomial) {
  CrcTables tables{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t value = byte;
    for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ (value & 1 ? polynomial : 0u);
    tables[0][byte] = value;
  }
  // Table t: the register after the byte and t zero bytes behind it.
  for (std::size_t t = 1; t < tables.size(); ++t)
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
      const std::uint32_t before = tables[t - 1][byte];
      tables[t][byte] = (before >> 8) ^ tables[0][before & 0xFF];
    }
  return tables;
}

// Eight bytes per step (slicing by eight), the rest one at a time.
inline std::uint32_t UpdateCrcByTables(const CrcTables& t, const std::uint8_t* bytes,
                                       std::size_t size, std::uint32_t crc) {
  for (; size >= 8; bytes += 8, size -= 8) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + 4, 4);
    if constexpr (std::endian::native == std::endian::big) {
      low = __builtin_bswap32(low);
      high = __builtin_bswap32(high);
    }
    low ^= crc;
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^
          t[0][high >> 24];
  }
  for (; size > 0; ++bytes, --size) crc = t[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
  return crc;
}
