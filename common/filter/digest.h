// SHA-1 and SHA-256 digests of a byte string (the standard results of FIPS
// 180), at once or handed in pieces, and MD4 (RFC 1320, for NTLM keys),
// computed by OpenSSL libcrypto with the context on the stack, which is
// wiped once the digest is out: it may be a password's.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t HASH_DIGESTSIZE = 32;        // SHA-256
inline constexpr std::size_t COMPATIBLE_DIGESTSIZE = 20;  // SHA-1
inline constexpr std::size_t MD4_DIGESTSIZE = 16;

void sha256_digest(const void* data, std::uint32_t length, std::uint8_t out[HASH_DIGESTSIZE]);
void sha1_digest(const void* data, std::uint32_t length, std::uint8_t out[COMPATIBLE_DIGESTSIZE]);
void md4_digest(const void* data, std::size_t length, std::uint8_t out[MD4_DIGESTSIZE]);

// The digest of a byte string handed in pieces, for strings too long to be
// held at once; equal to the one-shot digest of the pieces joined. A copy
// carries on from the same point independently of the original.
class DigestStream {
 public:
  enum class Kind { Sha256, Sha1 };
  explicit DigestStream(Kind kind);
  void Update(const void* data, std::size_t length);
  // Writes the digest (HASH_DIGESTSIZE or COMPATIBLE_DIGESTSIZE bytes) to
  // `out`; the stream takes no more pieces.
  void Final(std::uint8_t* out);

  static constexpr std::size_t kContextSize = 112;

 private:
  Kind m_kind;
  // The library's SHA256_CTX or SHA_CTX, kept out of this header.
  alignas(8) unsigned char m_context[kContextSize];
};
