#include "engine/crypto_rnd.h"

#include <openssl/crypto.h>

#include <bit>
#include <cstring>
#include <stdexcept>

#include "common/filter/digest.h"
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
  if (!m_counterFilled) {
    entropy.Fill(&m_counter, sizeof m_counter);
    m_counterFilled = true;
  }
  return ++m_counter;
}

SeedContext& ProcessSeedContext() {
  static SeedContext context(SystemEntropySource(), SystemFileTimeClock(), CurrentSystemState());
  return context;
}

CCryptoRND::CCryptoRND(SeedContext& context) : m_context(context) {
  Reseed();
  for (int i = 0; i < 8; ++i) NextByte();  // the first block is never handed out
}

CCryptoRND::~CCryptoRND() {
  Wipe(m_seedBlock);
  Wipe(m_first);
  Wipe(m_previous);
  Wipe(m_current);
  // The key schedules wipe themselves.
}

void CCryptoRND::Reseed() {
  SeedBlock block = BuildSeedBlock(m_context, m_context.NextCounter());
  // Time, ids and memory figures can be guessed, and the counter alone leaves
  // 2^32 keys per guessed start; fresh system random bytes mixed into the
  // seed make the keys unpredictable. With all-zero random bytes the seed is
  // the hashed one.
  std::uint8_t fresh[32];
  m_context.entropy.Fill(fresh, sizeof fresh);

  std::uint8_t seed[32];
  std::uint8_t digest[COMPATIBLE_DIGESTSIZE];
  sha1_digest(block.bytes, sizeof block.bytes, digest);
  std::memcpy(seed, digest, 20);
  std::memcpy(block.bytes, digest, 20);
  sha1_digest(block.bytes, sizeof block.bytes, digest);
  std::memcpy(seed + 20, digest, 12);

  for (int i = 0; i < 32; ++i) seed[i] ^= fresh[i];

  m_cipher.emplace(seed);
  std::memcpy(&m_seedBlock, seed + 24, sizeof m_seedBlock);

  Wipe(block);
  Wipe(digest);
  Wipe(fresh);
  Wipe(seed);
}

void CCryptoRND::NextBlock() {
  const DesBlock time = m_context.clock.Now();
  const DesBlock intermediate = m_cipher->Encrypt(time);
  const DesBlock t = intermediate ^ m_seedBlock;
  const DesBlock r = m_cipher->Encrypt(t) ^ t;
  m_seedBlock = m_cipher->Encrypt(r);
  m_current = r;
  ++m_blocksMade;

  // Continuity test over all 8 bytes. Before the first block both references
  // are zero, so an all-zero block fails too. A failed block is never handed
  // out: bytes left stays 0 and the next draw makes a new one.
  if (r == m_first || r == m_previous) OnTestFailure();
  if (!m_started) {
    m_first = r;
    m_started = true;
  }
  m_previous = r;
}

void CCryptoRND::OnTestFailure() { throw std::runtime_error("CCryptoRND: Internal test failed!"); }

std::uint8_t CCryptoRND::NextByte() {
  if (m_bytesLeft == 0) {
    NextBlock();
    m_bytesLeft = 8;
  }
  --m_bytesLeft;
  return static_cast<std::uint8_t>(m_current >> (8 * m_bytesLeft));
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

std::uint32_t RandomRange(std::uint32_t lo, std::uint32_t hi) {
  return ProcessGenerator().Range(lo, hi);
}

RandomSource& ProcessRandomSource() {
  static ProcessSource source;
  return source;
}

std::uint64_t ProcessRandomBlocks() { return ProcessGenerator().BlocksMade(); }
