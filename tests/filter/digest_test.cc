#include "common/filter/digest.h"

#include "tests/filter/filter_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct DigestCase {
  std::string message;
  const char* sha1;
  const char* sha256;
};

// FIPS 180 examples, plus messages whose padding just fits in one block (55
// bytes), just spills into a second (56) and fills a whole block (64).
const DigestCase kCases[] = {
    {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a",
     "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699",
     "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d",
     "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
};

TEST(Digest, MatchesStandardVectors) {
  for (const auto& c : kCases) {
    std::uint8_t sha1[COMPATIBLE_DIGESTSIZE];
    std::uint8_t sha256[HASH_DIGESTSIZE];
    sha1_digest(c.message.data(), static_cast<std::uint32_t>(c.message.size()), sha1);
    sha256_digest(c.message.data(), static_cast<std::uint32_t>(c.message.size()), sha256);
    EXPECT_EQ(Hex(sha1, sizeof sha1), c.sha1) << "message of " << c.message.size() << " bytes";
    EXPECT_EQ(Hex(sha256, sizeof sha256), c.sha256)
        << "message of " << c.message.size() << " bytes";
  }
}

// Pieces of every size, split anywhere, give the one-shot digest; a copy
// made half way goes on by itself.
TEST(Digest, AStreamOfPiecesGivesTheOneShotDigest) {
  for (const auto& c : kCases) {
    for (const auto kind : {DigestStream::Kind::Sha1, DigestStream::Kind::Sha256}) {
      const std::size_t size = kind == DigestStream::Kind::Sha1 ? 20 : 32;
      std::uint8_t whole[HASH_DIGESTSIZE];
      if (kind == DigestStream::Kind::Sha1)
        sha1_digest(c.message.data(), static_cast<std::uint32_t>(c.message.size()), whole);
      else
        sha256_digest(c.message.data(), static_cast<std::uint32_t>(c.message.size()), whole);
      for (std::size_t split = 0; split <= c.message.size(); split += 7) {
        DigestStream stream(kind);
        stream.Update(c.message.data(), split);
        DigestStream copy = stream;
        stream.Update("junk", 4);
        copy.Update(c.message.data() + split, c.message.size() - split);
        std::uint8_t pieces[HASH_DIGESTSIZE];
        copy.Final(pieces);
        EXPECT_EQ(Hex(pieces, size), Hex(whole, size)) << c.message.size() << " split at " << split;
      }
    }
  }
}

TEST(Digest, HashesBytesUnchanged) {
  // Case and bytes above 0x7F go in as they are: no folding, no conversion.
  std::uint8_t lower[HASH_DIGESTSIZE], upper[HASH_DIGESTSIZE], accented[HASH_DIGESTSIZE];
  sha256_digest("abc", 3, lower);
  sha256_digest("ABC", 3, upper);
  sha256_digest("ab\xE9", 3, accented);
  EXPECT_NE(Hex(lower, 32), Hex(upper, 32));
  EXPECT_NE(Hex(lower, 32), Hex(accented, 32));
}

// Whether any eight bytes in a row of `message` lie in the stack below
// this function's frame, left by a call made just before from the same
// frame. The stack there is dead, so the scan is not instrumented.
__attribute__((noinline, no_sanitize("address"))) bool LeftOnTheStack(const std::uint8_t* message,
                                                                      std::size_t size) {
  constexpr std::size_t kScanned = 4096;
  constexpr std::size_t kRun = 8;
  const auto* below = static_cast<const volatile std::uint8_t*>(__builtin_frame_address(0));
  for (std::size_t depth = kRun; depth <= kScanned; ++depth)
    for (std::size_t at = 0; at + kRun <= size; ++at) {
      std::size_t same = 0;
      while (same < kRun && below[same - depth] == message[at + same]) ++same;
      if (same == kRun) return true;
    }
  return false;
}

// MD4 keys the UTF-16 form of a password: the words of the blocks it coded
// are wiped from the stack, not only its context.
TEST(Digest, Md4LeavesNoPartOfItsInputOnTheStack) {
  std::uint8_t message[240];
  for (std::size_t i = 0; i < sizeof message; ++i)
    message[i] = static_cast<std::uint8_t>(i * 37 + 11);
  std::uint8_t digest[MD4_DIGESTSIZE];
  md4_digest(message, sizeof message, digest);
  EXPECT_FALSE(LeftOnTheStack(message, sizeof message));
}

}  // namespace
