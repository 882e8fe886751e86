// The byte-at-a-time form shared by the reflected CRC-32 variants: the table
// of a polynomial, and the update of the register (without the final XOR).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::array<std::uint32_t, 256> ReflectedCrcTable(std::uint32_t polynomial) {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t value = byte;
    for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ (value & 1 ? polynomial : 0u);
    table[byte] = value;
  }
  return table;
}

inline std::uint32_t UpdateCrcByTable(const std::array<std::uint32_t, 256>& table,
                                      const std::uint8_t* bytes, std::size_t size,
                                      std::uint32_t crc) {
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}
