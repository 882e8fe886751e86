#include "common/filter/password_key.h"

#include <vector>

#include "common/filter/digest.h"
#include "common/platform/wipe_memory.h"

namespace {

// Bytes made from a password, wiped however the scope ends: the password's
// other form and its keys are secrets like the password itself.
template <typename Bytes>
struct Wiped {
  Bytes bytes;
  ~Wiped() { WipeMemory(std::data(bytes), std::size(bytes) * sizeof bytes[0]); }
};

// UTF-16LE of UTF-8 text; an invalid or overlong sequence, a surrogate or a
// value beyond U+10FFFF turns its first byte into U+FFFD and goes on after it.
// Each input byte makes at most two output bytes, so the one reservation
// holds it all: no reallocation leaves an unwiped copy behind.
std::vector<std::uint8_t> Utf16Le(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 2);
  const auto put = [&out](std::uint32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t lead = bytes[i];
    std::size_t length = 0;
    std::uint32_t point = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) {
      length = 1, point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, point = lead & 0x07, least = 0x10000;
    }
    bool valid = length != 0 && i + length <= size;
    for (std::size_t j = 1; valid && j < length; ++j) {
      valid = (bytes[i + j] & 0xC0) == 0x80;
      point = point << 6 | (bytes[i + j] & 0x3F);
    }
    valid = valid && point >= least && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    if (!valid) {
      put(0xFFFD);
      ++i;
      continue;
    }
    if (point >= 0x10000) {
      put(0xD800 + ((point - 0x10000) >> 10));
      put(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      put(point);
    }
    i += length;
  }
  return out;
}

}  // namespace

std::size_t KeySize(KeyKind kind) {
  switch (kind) {
    case KeyKind::Sha1:
      return COMPATIBLE_DIGESTSIZE;
    case KeyKind::Ntlm:
      return MD4_DIGESTSIZE;
    case KeyKind::Word:
      return HASH_DIGESTSIZE;
  }
  return 0;
}

std::optional<KeyKind> KeyKindFromByte(std::uint8_t value) {
  switch (value) {
    case 1:
    case 2:
    case 3:
      return static_cast<KeyKind>(value);
    default:
      return std::nullopt;
  }
}

const char* KeyKindName(KeyKind kind) {
  switch (kind) {
    case KeyKind::Sha1:
      return "SHA-1";
    case KeyKind::Ntlm:
      return "NTLM";
    case KeyKind::Word:
      return "word digest (SHA-256)";
  }
  return "unknown";
}

void MakeKey(KeyKind kind, std::string_view password, std::uint8_t key[kMaxKeySize]) {
  switch (kind) {
    case KeyKind::Sha1:
      sha1_digest(password.data(), static_cast<std::uint32_t>(password.size()), key);
      return;
    case KeyKind::Ntlm: {
      const Wiped<std::vector<std::uint8_t>> text{Utf16Le(password)};
      md4_digest(text.bytes.data(), text.bytes.size(), key);
      return;
    }
    case KeyKind::Word:
      sha256_digest(password.data(), static_cast<std::uint32_t>(password.size()), key);
      return;
  }
}

std::uint64_t PasswordKeyPrefix(KeyKind kind, std::string_view password) {
  Wiped<std::uint8_t[kMaxKeySize]> key;
  MakeKey(kind, password, key.bytes);
  return KeyPrefix(key.bytes);
}
