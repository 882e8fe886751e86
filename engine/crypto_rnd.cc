#include "engine/crypto_rnd.h"

#include <openssl/crypto.h>

#include <bit>
#include <cstring>
#include <stdexcept>

#include "common/bloom/digest.h"
#include "engine/random_source.h"

// Blocks, time stamps and the seed block are little-endian byte strings kept
// in 64-bit words; memory order is byte order only on a little-endian host.
static_assert(std::endian::native == std::endian::little);

namespace {

template <typename T>
void PutBytes(std::uint8_t* at, const T& value) {
  std::memcpy(at, &value, sizeof value);
}

// Wipes an object's bytes in a way the compiler cannot drop.
template <typename T>
void Wipe(T& object) {
  OPENSSL_cleanse(&object, sizeof object);
}

// The 64 bytes that are hashed into the seed: time, process and thread ids,
// uptime, memory status, counter, eight zero bytes.
struct SeedBlock {
  std::uint8_t bytes[64] = {};
};

SeedBlock BuildSeedBlock(SeedContext& context, std::uint32_t counter) {
  static_assert(sizeof(MemoryStatus) == 32);
  SeedBlock block;
  MemoryStatus memory = context.system.Memory();
  memory.length = sizeof memory;
  PutBytes(block.bytes + 0, context.clock.Now());
  PutBytes(block.bytes + 8, context.system.ProcessId());
  PutBytes(block.bytes + 12, context.system.ThreadId());
  PutBytes(block.bytes + 16, context.system.TickCount());
  PutBytes(block.bytes + 20, memory);
  PutBytes(block.bytes + 52, counter);
  return block;
}

}  // namespace

std::uint32_t SeedContext::NextCounter() {
  if (!counter_filled_) {
    entropy.Fill(&counter_, sizeof counter_);
    counter_filled_ = true;
  }
  return ++counter_;
}

SeedContext& ProcessSeedContext() {
  static SeedContext context(SystemEntropySource(), SystemFileTimeClock(), CurrentSystemState());
  return context;
}

CCryptoRND::CCryptoRND(SeedContext& context) : context_(context) {
  Reseed();
  for (int i = 0; i < 8; ++i) NextByte();  // the first block is never handed out
}

CCryptoRND::~CCryptoRND() {
  Wipe(seed_block_);
  Wipe(first_);
  Wipe(previous_);
  Wipe(current_);
  // The key schedules wipe themselves.
}

void CCryptoRND::Reseed() {
  SeedBlock block = BuildSeedBlock(context_, context_.NextCounter());
  // Time, ids and memory figures can be guessed, and the counter alone leaves
  // 2^32 keys per guessed start; fresh system random bytes mixed into the
  // seed make the keys unpredictable. With all-zero random bytes the seed is
  // the hashed one.
  std::uint8_t fresh[32];
  context_.entropy.Fill(fresh, sizeof fresh);

  std::uint8_t seed[32];
  std::uint8_t digest[COMPATIBLE_DIGESTSIZE];
  sha1_digest(block.bytes, sizeof block.bytes, digest);
  std::memcpy(seed, digest, 20);
  std::memcpy(block.bytes, digest, 20);
  sha1_digest(block.bytes, sizeof block.bytes, digest);
  std::memcpy(seed + 20, digest, 12);

  for (int i = 0; i < 32; ++i) seed[i] ^= fresh[i];

  cipher_.emplace(seed);
  std::memcpy(&seed_block_, seed + 24, sizeof seed_block_);

  Wipe(block);
  Wipe(digest);
  Wipe(fresh);
  Wipe(seed);
}

void CCryptoRND::NextBlock() {
  const DesBlock time = context_.clock.Now();
  const DesBlock intermediate = cipher_->Encrypt(time);
  const DesBlock t = intermediate ^ seed_block_;
  const DesBlock r = cipher_->Encrypt(t) ^ t;
  seed_block_ = cipher_->Encrypt(r);
  current_ = r;
  ++blocks_made_;

  // Continuity test over all 8 bytes. Before the first block both references
  // are zero, so an all-zero block fails too. A failed block is never handed
  // out: bytes left stays 0 and the next draw makes a new one.
  if (r == first_ || r == previous_) OnTestFailure();
  if (!started_) {
    first_ = r;
    started_ = true;
  }
  previous_ = r;
}

void CCryptoRND::OnTestFailure() { throw std::runtime_error("CCryptoRND: Internal test failed!"); }

std::uint8_t CCryptoRND::NextByte() {
  if (bytes_left_ == 0) {
    NextBlock();
    bytes_left_ = 8;
  }
  --bytes_left_;
  return static_cast<std::uint8_t>(current_ >> (8 * bytes_left_));
}

std::uint32_t CCryptoRND::Range(std::uint32_t lo, std::uint32_t hi) {
  const std::uint32_t span = hi - lo;
  const int bits = std::bit_width(span);
  const int byte_count = (bits + 7) / 8;
  const std::uint32_t mask = bits < 32 ? (std::uint32_t{1} << bits) - 1 : ~std::uint32_t{0};
  std::uint32_t value;
  do {
    value = 0;
    for (int i = 0; i < byte_count; ++i) value = (value << 8) | NextByte();
    value &= mask;
  } while (value > span);
  return lo + value;
}

namespace {

CCryptoRND& ProcessGenerator() {
  // Constructed at the first draw; a construction that throws is tried again
  // at the next draw.
  static CCryptoRND generator(ProcessSeedContext());
  return generator;
}

class ProcessSource final : public RandomSource {
public:
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override { return RandomRange(lo, hi); }
};

}  // namespace

std::uint32_t RandomRange(std::uint32_t lo, std::uint32_t hi) { return ProcessGenerator().Range(lo, hi); }

RandomSource& ProcessRandomSource() {
  static ProcessSource source;
  return source;
}

std::uint64_t ProcessRandomBlocks() { return ProcessGenerator().BlocksMade(); }
