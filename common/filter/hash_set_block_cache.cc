/*
 * Moves each block between absent, reading and kept, one atomic byte per block, so that threads
 * share the slots without a lock. Block and KeepAll claim an absent block, ReadClaimed widens the
 * claim to a run, ReadRun reads and checks it, and Release publishes each block or gives it back.
 */
#include "common/filter/hash_set_block_cache.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Absent has to be 0: the constructor sets no states and relies on the reserved memory reading as
// zero.
enum State : std::uint8_t { kAbsent = 0, kReading = 1, kKept = 2 };

}  // namespace

HashSetBlockCache::HashSetBlockCache(const ByteRangeSource& source, std::uint64_t length,
                                     std::uint64_t description_block, Check check)
    : m_source(source),
      m_length(length),
      m_blocks((length + kBlock - 1) / kBlock),
      m_descriptionBlock(description_block),
      m_runBlocks(source.ReadsAheadCheaply() ? kRunBlocks : 1),
      m_check(std::move(check)),
      m_states(m_blocks),
      m_slots(m_blocks * kSlot) {}

const std::uint8_t* HashSetBlockCache::Block(std::uint64_t block) const {
  if (const std::uint8_t* kept = Kept(block)) return kept;
  if (block >= m_blocks || !Claim(block)) return nullptr;
  // Counts misses, not blocks. The order is relaxed because the count guards no other data.
  const bool single = m_reads.fetch_add(1, std::memory_order_relaxed) < kSingleReads;
  ReadClaimed(block, single ? 1 : m_runBlocks);
  return Kept(block);
}

void HashSetBlockCache::KeepAll() const {
  // A failed claim means the block is kept or being read by another thread, so the sweep steps
  // over it.
  for (std::uint64_t block = 0; block < m_blocks;)
    block += Claim(block) ? ReadClaimed(block, kWholeRunBlocks) : 1;
}

std::uint64_t HashSetBlockCache::ReadClaimed(std::uint64_t first, std::uint64_t most) const {
  // A run stays on one side of the description's start, read one way.
  const std::uint64_t end =
      first < m_descriptionBlock ? std::min(m_descriptionBlock, m_blocks) : m_blocks;
  // With the description at block 10, `first` 7 and `most` 16, a run of absent blocks ends after
  // 7, 8 and 9.
  std::uint64_t count = 1;
  while (count < most && first + count < end && Claim(first + count)) ++count;
  try {
    ReadRun(first, count);
  } catch (...) {
    // Without this the blocks would stay in the reading state and no later lookup could claim
    // them.
    for (std::uint64_t i = 0; i < count; ++i) Release(first + i, false);
    throw;
  }
  return count;
}

void HashSetBlockCache::ReadRun(std::uint64_t first, std::uint64_t count) const {
  const std::uint64_t offset = first * kBlock;
  // The file's last block may be short: for 10000 bytes and blocks of 4096, block 2 reads 1808.
  const std::size_t size =
      static_cast<std::size_t>(std::min<std::uint64_t>(count * kBlock, m_length - offset));
  const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  const std::size_t read = first >= m_descriptionBlock
                               ? m_source.ReadDescriptionAt(bytes.get(), size, offset)
                               : m_source.ReadAt(bytes.get(), size, offset);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i * kBlock);
    const std::size_t want = std::min(kBlock, size - at);
    // If 5000 of 8192 bytes arrive, the first block gets 4096 and the second 904, which is too few
    // to keep.
    const std::size_t got = read > at ? std::min(want, read - at) : 0;
    std::uint8_t* slot = Slot(first + i);
    std::memcpy(slot, bytes.get() + at, got);
    Release(first + i, got == want && m_check(first + i, slot, got));
  }
}

const std::uint8_t* HashSetBlockCache::Kept(std::uint64_t block) const {
  if (block >= m_blocks) return nullptr;
  const std::atomic_ref<std::uint8_t> state(m_states.Bytes()[block]);
  return state.load(std::memory_order_acquire) == kKept ? Slot(block) : nullptr;
}

bool HashSetBlockCache::Claim(std::uint64_t block) const {
  const std::atomic_ref<std::uint8_t> state(m_states.Bytes()[block]);
  std::uint8_t expected = kAbsent;
  return state.compare_exchange_strong(expected, kReading, std::memory_order_acquire);
}

void HashSetBlockCache::Release(std::uint64_t block, bool keep) const {
  // Cleared before the state changes, since after the store another thread may claim the slot and
  // fill it.
  if (!keep) std::memset(Slot(block), 0, kSlot);
  const std::atomic_ref<std::uint8_t> state(m_states.Bytes()[block]);
  // Pairs with the acquiring load in Kept: a thread that sees kKept also sees the slot's bytes.
  state.store(keep ? kKept : kAbsent, std::memory_order_release);
}
