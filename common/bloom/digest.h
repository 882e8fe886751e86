// One-shot SHA-1 and SHA-256 digests of a byte string (the standard results
// of FIPS 180) and MD4 (RFC 1320, for NTLM keys), computed by OpenSSL
// libcrypto with the context on the stack.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t HASH_DIGESTSIZE = 32;        // SHA-256
inline constexpr std::size_t COMPATIBLE_DIGESTSIZE = 20;  // SHA-1
inline constexpr std::size_t MD4_DIGESTSIZE = 16;

void sha256_digest(const void* data, std::uint32_t length, std::uint8_t out[HASH_DIGESTSIZE]);
void sha1_digest(const void* data, std::uint32_t length, std::uint8_t out[COMPATIBLE_DIGESTSIZE]);
void md4_digest(const void* data, std::size_t length, std::uint8_t out[MD4_DIGESTSIZE]);
