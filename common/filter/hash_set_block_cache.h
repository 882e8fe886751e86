// HashSetBlockCache: the blocks of a hash-set filter file (HASH_SET_PAGE_SIZE
// bytes each: the header, a page, or a stretch of index parts) that lookups
// of one filter have read and found sound, kept so that each block is read
// and checked once per process however many lookups read it. Memory is
// taken only for blocks kept. A damaged block is never kept: each lookup
// that needs it reads it anew and fails as before. Threads may fill and
// read it at once: a block is claimed by one thread while it is read and
// published only once checked.
//
// The blocks are read through the filter's byte-range source, those of its
// description (from a given block on: the index) as its description. The
// first blocks are read one at a time, so that a process that looks up a
// few keys reads a few blocks; once many have been read, a miss on a source
// that reads ahead cheaply (a local file, not a web server) reads the run
// of blocks not yet kept that follows as well, as the lookups of a long run
// will want most blocks of the file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "common/filter/byte_range_source.h"
#include "common/filter/hash_set_format.h"
#include "common/platform/reserved_memory.h"

class HashSetBlockCache {
 public:
  // Bytes each kept block is followed by, zero: reads of 64 bits anywhere
  // in a block stay inside its slot.
  static constexpr std::size_t kPadding = 64;
  // Whether the bytes read as block `block` (their count given; free to
  // clear bytes the lookups have no use for) may be kept.
  using Check = std::function<bool(std::uint64_t block, std::uint8_t* bytes, std::size_t size)>;

  // For a filter of `length` bytes read from `source`, its description
  // from block `description_block` on, its blocks judged by `check`.
  HashSetBlockCache(const ByteRangeSource& source, std::uint64_t length,
                    std::uint64_t description_block, Check check);

  // Block `block`'s bytes, kept or read now: nullptr when the read came up
  // short, the check refused them, or another thread is reading the block at
  // this moment. A failing read throws as the source does.
  const std::uint8_t* Block(std::uint64_t block) const;
  // Block `block`'s bytes when it is kept already, else nullptr; reads
  // nothing.
  const std::uint8_t* Kept(std::uint64_t block) const;
  bool IsKept(std::uint64_t block) const { return Kept(block) != nullptr; }
  // Reads every block not yet kept, in long runs from the first to the last,
  // and keeps those found sound: for a run of lookups that will want most of
  // the file, which then reads it in order once instead of a block here and
  // there. A failing read throws as the source does.
  void KeepAll() const;

 private:
  static constexpr std::size_t kBlock = HASH_SET_PAGE_SIZE;
  static constexpr std::size_t kSlot = kBlock + kPadding;
  // Blocks read one at a time before a miss reads a run, and the longest run.
  static constexpr std::uint64_t kSingleReads = 32;
  static constexpr std::uint64_t kRunBlocks = 16;
  // The blocks KeepAll reads at once: 1 MiB.
  static constexpr std::uint64_t kWholeRunBlocks = 256;

  bool Claim(std::uint64_t block) const;
  // Ends a claim: the block is kept when `keep`, else left to be read again.
  void Release(std::uint64_t block, bool keep) const;
  std::uint8_t* Slot(std::uint64_t block) const { return m_slots.Bytes() + block * kSlot; }
  // With block `first` claimed, claims those that follow it, up to `most`
  // blocks in all and not past `first`'s side of the description's start
  // (a block another thread holds ends the run), and reads them with one
  // read, keeping those the check passes. Returns the blocks read.
  std::uint64_t ReadClaimed(std::uint64_t first, std::uint64_t most) const;
  // Reads the claimed blocks from `first` on, `count` of them, into their
  // slots and keeps those the check passes.
  void ReadRun(std::uint64_t first, std::uint64_t count) const;

  const ByteRangeSource& m_source;
  std::uint64_t m_length;
  std::uint64_t m_blocks;
  std::uint64_t m_descriptionBlock;
  std::uint64_t m_runBlocks;
  Check m_check;
  mutable std::atomic<std::uint64_t> m_reads{0};
  // One state byte per block: absent, being read, kept.
  ReservedMemory m_states;
  ReservedMemory m_slots;
};
