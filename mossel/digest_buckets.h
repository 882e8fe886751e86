// The digests of a dictionary's words, kept in 256 buckets by their first
// byte: in memory while each bucket fits its share of a budget, in an
// unnamed scratch file for every bucket that outgrows it. Two threads may
// add at once, each through a lane of its own that holds its own part of
// every bucket.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/filter/word_digest.h"
#include "mossel/scratch_files.h"

// Records handed on in blocks: `count` records of the record size each.
using RecordConsumer = std::function<void(const std::uint8_t* records, std::size_t count)>;

class DigestBuckets {
 public:
  static constexpr std::size_t kBuckets = 256;
  static constexpr std::size_t kLanes = 2;

  // Records of `record_size` bytes; the buckets held in memory take at most
  // `memory` bytes together, in all lanes.
  DigestBuckets(std::size_t record_size, std::size_t memory, ScratchFiles& scratch);

  std::size_t RecordSize() const { return m_recordSize; }

  // Tells how far the input has been read (`read` of `total` bytes, `total`
  // 0 when unknown), from which the room the scratch files will need is
  // estimated when the first of them is made. Not called while records are
  // being added.
  void NoteRead(std::uint64_t read, std::uint64_t total) {
    m_read = read;
    m_total = total;
  }

  // Adds a record through `lane`; each lane is used by one thread at a time.
  void Add(std::size_t lane, const std::uint8_t* record) {
    Lane& added = m_lanes[lane];
    Bucket& bucket = added.buckets[record[0]];
    if (bucket.held == m_capacity) Spill(added, bucket);
    std::uint8_t* const place = bucket.memory + bucket.held * m_recordSize;
    // A copy of a size known here is a few moves instead of a call.
    if (m_recordSize == PositionDigestSize(false))
      std::memcpy(place, record, PositionDigestSize(false));
    else
      std::memcpy(place, record, m_recordSize);
    ++bucket.held;
    ++added.records;
  }

  // Ends the adding. When any bucket has gone to its file, the others follow,
  // so that the memory they held is free for what comes next.
  void Finish();

  std::uint64_t Records() const;
  std::uint64_t Records(std::size_t bucket) const;
  // Hands the records of `bucket` to `take` in blocks, read from its file
  // through `block` (a whole number of records long) when it has one.
  void Read(std::size_t bucket, std::vector<std::uint8_t>& block, const RecordConsumer& take) const;
  // Drops the records of `bucket` once they are read, freeing its files.
  void Release(std::size_t bucket);

 private:
  struct Bucket {
    std::uint8_t* memory;  // its share of m_memory
    std::size_t held = 0;  // records in memory
    std::optional<ScratchFile> file;
    std::uint64_t written = 0;  // records in the file
  };
  // Apart from the other lane's counts, on a cache line of its own.
  struct alignas(64) Lane {
    std::vector<Bucket> buckets;
    std::uint64_t records = 0;
  };

  // Writes the bucket's records to its file, making the file first.
  void Spill(const Lane& lane, Bucket& bucket);

  std::size_t m_recordSize;
  std::size_t m_capacity;  // records each bucket holds in memory
  ScratchFiles& m_scratch;
  // One block for all buckets, so that it comes and goes in one piece.
  std::unique_ptr<std::uint8_t[]> m_memory;
  std::array<Lane, kLanes> m_lanes;
  std::uint64_t m_read = 0;
  std::uint64_t m_total = 0;
};

// Reads a whole scratch file in blocks of `block`'s size, a whole number of
// records; a file that ends inside a record is an internal error.
void read_records(const ScratchFile& file, std::size_t record_size,
                  std::vector<std::uint8_t>& block, const RecordConsumer& take);
