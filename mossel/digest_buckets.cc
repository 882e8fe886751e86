/*
 * Splits one block of memory evenly among the buckets of both lanes, moves a bucket's records to a
 * scratch file when its share is full, and hands them back bucket by bucket. The calls have an
 * order: all adding first, then Finish, then Read and Release for each bucket.
 */
#include "mossel/digest_buckets.h"

#include <algorithm>

#include "common/support/internal_error.h"

namespace {

// A tenth more than the estimate, for an input whose later part has
// shorter lines than the part read.
constexpr std::uint64_t kEstimateMarginPercent = 110;

}  // namespace

// With 1 GiB and 16-byte records, each of the 512 shares gets 2 MiB, room for 131072 records. The
// capacity is at least 1, as Add needs a free place after a spill; a tiny budget is then exceeded.
DigestBuckets::DigestBuckets(std::size_t record_size, std::size_t memory, ScratchFiles& scratch)
    : m_recordSize(record_size),
      m_capacity(std::max<std::size_t>(memory / (kLanes * kBuckets) / record_size, 1)),
      m_scratch(scratch),
      // Untouched memory costs nothing: a bucket's pages count once written.
      m_memory(std::make_unique_for_overwrite<std::uint8_t[]>(kLanes * kBuckets * m_capacity *
                                                              record_size)) {
  std::uint8_t* share = m_memory.get();
  for (Lane& lane : m_lanes) {
    lane.buckets.resize(kBuckets);
    for (Bucket& bucket : lane.buckets) {
      bucket.memory = share;
      share += m_capacity * m_recordSize;
    }
  }
}

void DigestBuckets::Spill(const Lane& lane, Bucket& bucket) {
  if (!bucket.file) {
    // The records of the whole input, estimated from the share read so far
    // and from this lane's records, the lanes taking about as many each.
    std::uint64_t expected = lane.records * kLanes;
    // Scaled only while part of the input is unread: 1000 records in this lane after a quarter of
    // it give 2000 * 4 = 8000. Doubles keep the product from overflowing 64 bits.
    if (m_total > 0 && m_read > 0 && m_read < m_total)
      expected =
          static_cast<std::uint64_t>(static_cast<double>(expected) * static_cast<double>(m_total) /
                                     static_cast<double>(m_read));
    bucket.file = m_scratch.Create(expected * m_recordSize / 100 * kEstimateMarginPercent);
  }
  bucket.file->Append(bucket.memory, bucket.held * m_recordSize);
  bucket.written += bucket.held;
  bucket.held = 0;
}

void DigestBuckets::Finish() {
  const bool spilled = std::any_of(m_lanes.begin(), m_lanes.end(), [](const Lane& lane) {
    return std::any_of(lane.buckets.begin(), lane.buckets.end(),
                       [](const Bucket& bucket) { return bucket.file.has_value(); });
  });
  if (!spilled) return;
  for (Lane& lane : m_lanes) {
    for (Bucket& bucket : lane.buckets) {
      if (bucket.held > 0) Spill(lane, bucket);
      // No record may be added after this: the shares are gone, and Add would write through a null
      // pointer.
      bucket.memory = nullptr;
    }
  }
  m_memory.reset();
}

std::uint64_t DigestBuckets::Records() const {
  std::uint64_t records = 0;
  for (const Lane& lane : m_lanes) records += lane.records;
  return records;
}

std::uint64_t DigestBuckets::Records(std::size_t bucket) const {
  std::uint64_t records = 0;
  for (const Lane& lane : m_lanes)
    records += lane.buckets[bucket].held + lane.buckets[bucket].written;
  return records;
}

void DigestBuckets::Read(std::size_t index, std::vector<std::uint8_t>& block,
                         const RecordConsumer& take) const {
  for (const Lane& lane : m_lanes) {
    const Bucket& bucket = lane.buckets[index];
    if (bucket.file) read_records(*bucket.file, m_recordSize, block, take);
    if (bucket.held > 0) take(bucket.memory, bucket.held);
  }
}

// Records() still counts the released records, as the lanes' totals stay; only Records(bucket)
// drops to 0.
void DigestBuckets::Release(std::size_t index) {
  for (Lane& lane : m_lanes) {
    Bucket& bucket = lane.buckets[index];
    bucket.file.reset();
    bucket.written = 0;
    bucket.held = 0;
  }
}

void read_records(const ScratchFile& file, std::size_t record_size,
                  std::vector<std::uint8_t>& block, const RecordConsumer& take) {
  std::uint64_t offset = 0;
  for (;;) {
    const std::size_t got = file.ReadAt(block.data(), block.size(), offset);
    if (got % record_size != 0) raise_internal_error(__FILE__, __LINE__);
    if (got > 0) take(block.data(), got / record_size);
    // A short read marks the end, so a file of exactly two blocks takes a third read that gets
    // nothing. An empty block would never end the loop.
    if (got < block.size()) return;
    offset += got;
  }
}
