// Filter headers made by hand, byte by byte, for the tests of files that the
// library did not write; bytes as hexadecimal text, and the error code an
// operation raises.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "common/filter/bloom_error.h"

#include "tests/helpers/files.h"

// Little-endian helpers for hand-made headers.
inline void Append32(Bytes& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An own-format header: "bloom", version, m, 0, k, 16 zero bytes.
inline Bytes OwnHeader(std::uint16_t version, std::uint32_t bits, std::uint8_t hashes) {
  Bytes bytes{'b', 'l', 'o', 'o', 'm'};
  bytes.push_back(static_cast<std::uint8_t>(version));
  bytes.push_back(static_cast<std::uint8_t>(version >> 8));
  Append32(bytes, bits);
  bytes.push_back(0);
  bytes.push_back(hashes);
  bytes.resize(29, 0);
  return bytes;
}

// A compatible header: "BRNBF101", m.
inline Bytes CompatibleHeader(std::uint32_t bits) {
  Bytes bytes{'B', 'R', 'N', 'B', 'F', '1', '0', '1'};
  Append32(bytes, bits);
  return bytes;
}

inline Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The bytes in lower-case hexadecimal.
inline std::string Hex(const std::uint8_t* bytes, std::size_t count) {
  std::string text;
  char pair[3];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

// The filter error code an operation raises, or BLOOM_NO_ERROR (never
// raised, so it stands for success).
inline int CodeOf(const std::function<void()>& operation) {
  try {
    operation();
    return BLOOM_NO_ERROR;
  } catch (const bloom_exception& error) {
    return error.code();
  }
}
