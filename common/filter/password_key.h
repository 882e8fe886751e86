// The keys of a hash-set filter: what a password becomes before it is
// looked up, and the 64-bit prefix of a key that the filter stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// How a hash-set filter keys passwords; the values are stored in its header.
enum class KeyKind : std::uint8_t {
  Sha1 = 1,  // SHA-1 of the password's bytes (UTF-8), as the breach corpus lists them
  Ntlm = 2,  // MD4 of the password in UTF-16LE, the corpus's other edition
  Word = 3,  // SHA-256 of the password's bytes, the own Bloom format's word digest
};

inline constexpr std::size_t kMaxKeySize = 32;

// The bytes of a key of this kind: 20, 16 or 32; 0 for an unknown kind.
std::size_t KeySize(KeyKind kind);
// The kind with this stored value, or nullopt.
std::optional<KeyKind> KeyKindFromByte(std::uint8_t value);
// "SHA-1", "NTLM" or "word digest (SHA-256)".
const char* KeyKindName(KeyKind kind);

// The key of `password` (KeySize(kind) bytes into `key`). NTLM takes the
// password as UTF-8; a byte that starts no valid UTF-8 sequence becomes
// U+FFFD, as the system's own conversion makes it. What it makes on the way
// (the UTF-16 form, the digest's state) is wiped; `key` is the caller's to wipe.
void MakeKey(KeyKind kind, std::string_view password, std::uint8_t key[kMaxKeySize]);

// The first eight bytes of a key, big-endian: keys in the corpus's order
// (hexadecimal text, sorted) have non-decreasing prefixes.
inline std::uint64_t KeyPrefix(const std::uint8_t* key) {
  std::uint64_t prefix = 0;
  for (int i = 0; i < 8; ++i) prefix = prefix << 8 | key[i];
  return prefix;
}

// The key prefix of `password`; the key it comes from is wiped.
std::uint64_t PasswordKeyPrefix(KeyKind kind, std::string_view password);
