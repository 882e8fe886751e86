// CRC-32C (Castagnoli: reflected polynomial 0x82F63B78, initial and final
// value 0xFFFFFFFF): the checksum of each hash-set filter page, computed by
// the processor's CRC32 instruction where it has one. CRC-32C of
// "123456789" is 0xE3069283.
#pragma once

#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to start) over `size` bytes.
std::uint32_t crc32c(const void* data, std::size_t size, std::uint32_t crc = 0);
