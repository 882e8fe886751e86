// CRC-32 of ISO-HDLC (the one of zip and PNG: reflected polynomial
// 0xEDB88320, initial and final value 0xFFFFFFFF): the checksum of the
// hash-set filter's header and index. CRC-32 of "123456789" is 0xCBF43926.
#pragma once

#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to start) over `size` bytes.
std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc = 0);
