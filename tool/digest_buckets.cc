#include "tool/digest_buckets.h"

#include <algorithm>

#include "common/support/internal_error.h"

namespace {

// A tenth more than the estimate, for an input whose later part has
// shorter lines than the part read.
constexpr std::uint64_t kEstimateMarginPercent = 110;

}  // namespace

DigestBuckets::DigestBuckets(std::size_t record_size, std::size_t memory, ScratchFiles& scratch)
    : m_recordSize(record_size),
      m_capacity(std::max<std::size_t>(memory / kBuckets / record_size, 1)),
      m_scratch(scratch),
      // Untouched memory costs nothing: a bucket's pages count once written.
      m_memory(std::make_unique_for_overwrite<std::uint8_t[]>(kBuckets * m_capacity * record_size)),
      m_buckets(kBuckets) {
  for (std::size_t i = 0; i < kBuckets; ++i)
    m_buckets[i].memory = m_memory.get() + i * m_capacity * m_recordSize;
}

void DigestBuckets::Spill(Bucket& bucket) {
  if (!bucket.file) {
    // The records of the whole input, estimated from the share read so far.
    std::uint64_t expected = m_records;
    if (m_total > 0 && m_read > 0 && m_read < m_total)
      expected =
          static_cast<std::uint64_t>(static_cast<double>(m_records) * static_cast<double>(m_total) /
                                     static_cast<double>(m_read));
    bucket.file = m_scratch.Create(expected * m_recordSize / 100 * kEstimateMarginPercent);
  }
  bucket.file->WriteAt(bucket.memory, bucket.held * m_recordSize, bucket.written * m_recordSize);
  bucket.written += bucket.held;
  bucket.held = 0;
}

void DigestBuckets::Finish() {
  const bool spilled = std::any_of(m_buckets.begin(), m_buckets.end(),
                                   [](const Bucket& bucket) { return bucket.file.has_value(); });
  if (!spilled) return;
  for (Bucket& bucket : m_buckets) {
    if (bucket.held > 0) Spill(bucket);
    bucket.memory = nullptr;
  }
  m_memory.reset();
}

std::uint64_t DigestBuckets::Records(std::size_t bucket) const {
  return m_buckets[bucket].held + m_buckets[bucket].written;
}

void DigestBuckets::Read(std::size_t index, std::vector<std::uint8_t>& block,
                         const RecordConsumer& take) const {
  const Bucket& bucket = m_buckets[index];
  if (bucket.file) read_records(*bucket.file, m_recordSize, block, take);
  if (bucket.held > 0) take(bucket.memory, bucket.held);
}

void read_records(const FileDescriptor& file, std::size_t record_size,
                  std::vector<std::uint8_t>& block, const RecordConsumer& take) {
  std::uint64_t offset = 0;
  for (;;) {
    const std::size_t got = file.ReadAt(block.data(), block.size(), offset);
    if (got % record_size != 0) raise_internal_error(__FILE__, __LINE__);
    if (got > 0) take(block.data(), got / record_size);
    if (got < block.size()) return;
    offset += got;
  }
}
