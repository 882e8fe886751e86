// The random source against an independent model of its seeding and block
// chain built directly on libcrypto, with scripted time, ids and entropy.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "engine/crypto_rnd.h"

#include <gtest/gtest.h>
#include <openssl/des.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "common/filter/digest.h"
#include "engine/random_source.h"

namespace {

class ScriptedClock final : public FileTimeClock {
 public:
  std::vector<std::uint64_t> times;
  std::size_t next = 0;
  std::uint64_t Now() override {
    EXPECT_LT(next, times.size()) << "clock read more often than scripted";
    return next < times.size() ? times[next++] : 0;
  }
};

class PatternEntropy final : public EntropySource {
 public:
  std::vector<std::uint8_t> bytes;  // handed out in order, zeros after the end
  std::size_t used = 0;
  void Fill(void* out, std::size_t size) override {
    auto* to = static_cast<std::uint8_t*>(out);
    for (std::size_t i = 0; i < size; ++i, ++used) to[i] = used < bytes.size() ? bytes[used] : 0;
  }
};

class FixedSystem final : public SystemState {
 public:
  std::uint32_t ProcessId() override { return 0x11223344; }
  std::uint32_t ThreadId() override { return 0x55667788; }
  std::uint32_t TickCount() override { return 0x0A0B0C0D; }
  MemoryStatus Memory() override { return {99, 1, 2, 3, 4, 5, 6, 7}; }  // length is set to 32
};

using Bytes8 = std::array<std::uint8_t, 8>;

Bytes8 LittleEndian(std::uint64_t value) {
  Bytes8 bytes;
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

Bytes8 Xor(const Bytes8& a, const Bytes8& b) {
  Bytes8 out;
  for (int i = 0; i < 8; ++i) out[i] = a[i] ^ b[i];
  return out;
}

// The generator written out step by step from its definition.
class ReferenceGenerator {
 public:
  ReferenceGenerator(std::uint64_t seed_time, std::uint32_t counter, const std::uint8_t fresh[32]) {
    std::uint8_t block[64] = {};
    auto put32 = [&](int at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const Bytes8 time = LittleEndian(seed_time);
    std::memcpy(block, time.data(), 8);
    put32(8, 0x11223344);
    put32(12, 0x55667788);
    put32(16, 0x0A0B0C0D);
    const std::uint32_t memory[8] = {32, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) put32(20 + 4 * i, memory[i]);
    put32(52, counter);

    std::uint8_t seed[32], h1[20], h2[20];
    sha1_digest(block, 64, h1);
    std::memcpy(seed, h1, 20);
    std::memcpy(block, h1, 20);
    sha1_digest(block, 64, h2);
    std::memcpy(seed + 20, h2, 12);
    for (int i = 0; i < 32; ++i) seed[i] ^= fresh[i];

    for (int k = 0; k < 3; ++k) {
      DES_cblock key;
      std::memcpy(key, seed + 8 * k, 8);
      DES_set_key_unchecked(&key, &m_keys[k]);
    }
    std::memcpy(m_v.data(), seed + 24, 8);
  }

  // Makes one block for the time stamp `time`: I = E(DT), T = I ^ V,
  // R = E(T) ^ T, V = E(R).
  Bytes8 Block(std::uint64_t time) {
    m_lastT = Xor(Crypt(LittleEndian(time), DES_ENCRYPT), m_v);
    const Bytes8 r = Xor(Crypt(m_lastT, DES_ENCRYPT), m_lastT);
    m_v = Crypt(r, DES_ENCRYPT);
    return r;
  }

  // A time stamp that makes the next block repeat the last one: it gives the
  // same T again.
  std::uint64_t TimeRepeatingLastBlock() {
    const Bytes8 dt = Crypt(Xor(m_lastT, m_v), DES_DECRYPT);
    std::uint64_t time = 0;
    for (int i = 0; i < 8; ++i) time |= std::uint64_t{dt[i]} << (8 * i);
    return time;
  }

 private:
  Bytes8 Crypt(const Bytes8& in, int direction) {
    DES_cblock from, to;
    std::memcpy(from, in.data(), 8);
    DES_ecb3_encrypt(&from, &to, &m_keys[0], &m_keys[1], &m_keys[2], direction);
    Bytes8 out;
    std::memcpy(out.data(), to, 8);
    return out;
  }

  DES_key_schedule m_keys[3];
  Bytes8 m_v{};
  Bytes8 m_lastT{};
};

constexpr std::uint64_t kSeedTime = 0x01DA'5B2C'3D4E'5F60;

struct Harness {
  ScriptedClock clock;
  PatternEntropy entropy;
  FixedSystem system;
  SeedContext context{entropy, clock, system};
};

// Bytes of a block in the order the generator hands them out: last to first.
void AppendHandedOut(std::vector<std::uint8_t>& stream, const Bytes8& block) {
  for (int i = 7; i >= 0; --i) stream.push_back(block[i]);
}

// The handed-out stream of `blocks` blocks after the discarded first one,
// with time stamps seed time + 1, + 2, ...
std::vector<std::uint8_t> ReferenceStream(Harness& h, int blocks) {
  std::uint8_t fresh[32] = {};
  for (std::size_t i = 0; i < 32; ++i)
    fresh[i] = 4 + i < h.entropy.bytes.size() ? h.entropy.bytes[4 + i] : 0;
  std::uint32_t counter = 0;
  for (std::size_t i = 0; i < 4 && i < h.entropy.bytes.size(); ++i)
    counter |= std::uint32_t{h.entropy.bytes[i]} << (8 * i);
  ReferenceGenerator reference(kSeedTime, counter + 1, fresh);
  h.clock.times.push_back(kSeedTime);
  std::vector<std::uint8_t> stream;
  for (int b = 0; b <= blocks; ++b) {
    h.clock.times.push_back(kSeedTime + 1 + b);
    const Bytes8 block = reference.Block(kSeedTime + 1 + b);
    if (b > 0) AppendHandedOut(stream, block);
  }
  return stream;
}

TEST(CryptoRnd, StreamFollowsTheSeedAndBlockChain) {
  // All-zero entropy gives the seed of the hashed system state alone; other
  // entropy bytes (the counter first, then 32 bytes mixed into the seed)
  // change every block.
  std::vector<std::uint8_t> patterned(36);
  for (std::size_t i = 0; i < patterned.size(); ++i)
    patterned[i] = static_cast<std::uint8_t>(17 * i + 3);
  for (const auto& entropy : {std::vector<std::uint8_t>{}, patterned}) {
    Harness h;
    h.entropy.bytes = entropy;
    const std::vector<std::uint8_t> expected = ReferenceStream(h, 3);
    CCryptoRND generator(h.context);
    EXPECT_EQ(h.entropy.used, 36u);
    EXPECT_EQ(generator.BlocksMade(), 1u);  // made and discarded at construction
    std::vector<std::uint8_t> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i) drawn.push_back(generator.NextByte());
    EXPECT_EQ(drawn, expected) << "entropy of " << entropy.size() << " bytes";
    EXPECT_EQ(generator.BlocksMade(), 4u);
  }
}

TEST(CryptoRnd, RangeConsumesBytesAsCounted) {
  Harness h;
  const std::vector<std::uint8_t> stream = ReferenceStream(h, 40);
  CCryptoRND generator(h.context);
  std::size_t next = 0;
  auto byte = [&] { return std::uint32_t{stream.at(next++)}; };
  // After each draw, a one-byte draw must return the next unused byte.
  auto expect_next_byte_unused = [&] { EXPECT_EQ(generator.Range(0, 255), byte()); };

  EXPECT_EQ(generator.Range(5, 5), 5u);  // a single value takes no bytes
  expect_next_byte_unused();

  EXPECT_EQ(generator.Range(1, 2), 1 + (byte() & 1));  // one masked bit, never rejected
  expect_next_byte_unused();

  EXPECT_EQ(generator.Range(0, 0xFFFFFFFF),
            (byte() << 24) | (byte() << 16) | (byte() << 8) | byte());
  expect_next_byte_unused();

  std::uint32_t wide;  // 257 values: two bytes per try, 9 bits kept
  do wide = ((byte() << 8) | byte()) & 0x1FF;
  while (wide > 256);
  EXPECT_EQ(generator.Range(1000, 1256), 1000 + wide);
  expect_next_byte_unused();

  // 210 values: 8 bits kept, bytes 210 to 255 rejected. Enough draws that
  // the fixed stream contains rejections.
  int rejected = 0;
  for (int draw = 0; draw < 40; ++draw) {
    std::uint32_t value;
    while ((value = byte()) > 209) ++rejected;
    EXPECT_EQ(generator.Range(0, 209), value);
  }
  EXPECT_GT(rejected, 0);
  expect_next_byte_unused();
}

TEST(CryptoRnd, RepeatedBlockFailsTheContinuityTest) {
  // Time stamps chosen so that a block repeats the first block (the second
  // block made) or the previous one (the third).
  for (int repeating_block : {2, 3}) {
    Harness h;
    ReferenceGenerator reference(kSeedTime, 1, std::array<std::uint8_t, 32>{}.data());
    h.clock.times = {kSeedTime, 100};
    reference.Block(100);
    std::vector<std::uint8_t> before_failure;
    if (repeating_block == 3) {
      h.clock.times.push_back(200);
      AppendHandedOut(before_failure, reference.Block(200));
    }
    const std::uint64_t repeat_time = reference.TimeRepeatingLastBlock();
    h.clock.times.push_back(repeat_time);
    reference.Block(repeat_time);  // the failed block still advances V
    h.clock.times.push_back(300);
    std::vector<std::uint8_t> after_failure;
    AppendHandedOut(after_failure, reference.Block(300));

    CCryptoRND generator(h.context);
    for (std::uint8_t expected : before_failure) EXPECT_EQ(generator.NextByte(), expected);
    try {
      generator.NextByte();
      ADD_FAILURE() << "no failure for a repeat at block " << repeating_block;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "CCryptoRND: Internal test failed!");
    }
    // The failed block is never handed out; the next draw makes a new block.
    for (std::uint8_t expected : after_failure) EXPECT_EQ(generator.NextByte(), expected);
  }
}

TEST(CryptoRnd, ProcessRangeIsUniform) {
  // 120000 draws of 0..11: each count is 10000 expected with a standard
  // deviation near 96, so 5 % either way is over 5 deviations.
  constexpr int kDraws = 120000;
  int counts[12] = {};
  RandomSource& random = ProcessRandomSource();
  for (int i = 0; i < kDraws; ++i) {
    const std::uint32_t value = random.Range(0, 11);
    ASSERT_LE(value, 11u);
    ++counts[value];
  }
  for (int value = 0; value < 12; ++value) {
    EXPECT_GT(counts[value], 9500) << value;
    EXPECT_LT(counts[value], 10500) << value;
  }
  EXPECT_GT(ProcessRandomBlocks(), 1u);
}

}  // namespace
