#include "tool/distinct_count.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "common/bloom/word_digest.h"
#include "common/support/internal_error.h"

namespace {

// Records are read back from scratch files in blocks of about this size.
constexpr std::size_t kReadBlock = 1 << 20;
// A split writes each part through a buffer of about this size.
constexpr std::size_t kSplitBuffer = 64 << 10;
constexpr std::size_t kSplitParts = 16;
// The table is at most three quarters full.
constexpr std::uint64_t kLoadNumerator = 3;
constexpr std::uint64_t kLoadDenominator = 4;
constexpr std::size_t kMinimumSlots = 16;

// Hands records to a consumer in blocks, as often as it is called.
using RecordSource = std::function<void(const RecordConsumer&)>;

template <std::size_t Size>
class DistinctCounter {
 public:
  using Record = std::array<std::uint8_t, Size>;

  DistinctCounter(std::size_t memory, ScratchFiles& scratch)
      : m_maxSlots(std::max(std::bit_floor(memory / Size), kMinimumSlots)), m_scratch(scratch) {}

  // The distinct records among the `records` that `source` hands on, whose
  // first `depth` nibbles after the first byte are all alike.
  std::uint64_t Count(const RecordSource& source, std::uint64_t records, std::size_t depth) {
    if (records == 0) return 0;
    const std::optional<std::uint64_t> counted = CountInTable(source, records);
    if (counted) return *counted;
    return CountSplit(source, depth);
  }

 private:
  // Counts in one table; nullopt when the table would grow beyond its limit.
  std::optional<std::uint64_t> CountInTable(const RecordSource& source, std::uint64_t records) {
    const std::uint64_t wanted = records * kLoadDenominator / kLoadNumerator + 1;
    const std::size_t slots =
        wanted >= m_maxSlots
            ? m_maxSlots
            : std::max(std::bit_ceil(static_cast<std::size_t>(wanted)), kMinimumSlots);
    const std::uint64_t most = slots / kLoadDenominator * kLoadNumerator;
    // An all-zero slot is empty; an all-zero record is counted apart.
    m_table.assign(slots, Record{});
    const std::size_t mask = slots - 1;
    std::uint64_t distinct = 0;
    bool zero_seen = false;
    bool overflow = false;
    source([&](const std::uint8_t* bytes, std::size_t count) {
      if (overflow) return;
      for (std::size_t i = 0; i < count; ++i) {
        Record record;
        std::memcpy(record.data(), bytes + i * Size, Size);
        if (Same(record, Record{})) {
          zero_seen = true;
          continue;
        }
        std::size_t slot = SlotOf(record) & mask;
        while (!Same(m_table[slot], Record{}) && !Same(m_table[slot], record))
          slot = (slot + 1) & mask;
        if (Same(m_table[slot], record)) continue;
        if (distinct == most) {
          overflow = true;
          return;
        }
        m_table[slot] = record;
        ++distinct;
      }
    });
    if (overflow) return std::nullopt;
    return distinct + (zero_seen ? 1 : 0);
  }

  // Compares four bytes at a time, which the compiler unrolls; a call of
  // memcmp would cost more than the comparison.
  static bool Same(const Record& a, const Record& b) {
    static_assert(Size % 4 == 0);
    std::uint32_t difference = 0;
    for (std::size_t i = 0; i < Size; i += 4) {
      std::uint32_t x;
      std::uint32_t y;
      std::memcpy(&x, a.data() + i, 4);
      std::memcpy(&y, b.data() + i, 4);
      difference |= x ^ y;
    }
    return difference == 0;
  }

  // The last eight bytes: digest bytes, spread evenly, that no split uses.
  static std::size_t SlotOf(const Record& record) {
    std::uint64_t value;
    std::memcpy(&value, record.data() + Size - sizeof value, sizeof value);
    return static_cast<std::size_t>(value);
  }

  // Nibble `depth` after the first byte, high nibble first.
  static std::size_t PartOf(const std::uint8_t* record, std::size_t depth) {
    const std::uint8_t byte = record[1 + depth / 2];
    return depth % 2 == 0 ? byte >> 4 : byte & 0x0F;
  }

  std::uint64_t CountSplit(const RecordSource& source, std::size_t depth) {
    // Splits never reach the bytes the table's slots come from: that would
    // take more distinct digests alike in all the bytes before them than a
    // table holds.
    if (1 + depth / 2 >= Size - sizeof(std::uint64_t)) raise_internal_error(__FILE__, __LINE__);
    std::vector<Record>().swap(m_table);  // its memory goes to the parts' buffers
    struct Part {
      FileDescriptor file;
      std::vector<std::uint8_t> buffer;
      std::uint64_t records = 0;
    };
    const std::size_t buffered = kSplitBuffer / Size;
    std::vector<Part> parts(kSplitParts);
    std::uint64_t total = 0;
    source([&](const std::uint8_t*, std::size_t count) { total += count; });
    for (Part& part : parts) part.file = m_scratch.Create(total * Size);
    const auto flush = [](Part& part) {
      part.file.WriteAt(part.buffer.data(), part.buffer.size(),
                        (part.records - part.buffer.size() / Size) * Size);
      part.buffer.clear();
    };
    source([&](const std::uint8_t* bytes, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = bytes + i * Size;
        Part& part = parts[PartOf(record, depth)];
        part.buffer.insert(part.buffer.end(), record, record + Size);
        ++part.records;
        if (part.buffer.size() == buffered * Size) flush(part);
      }
    });
    std::uint64_t distinct = 0;
    for (Part& part : parts) {
      if (!part.buffer.empty()) flush(part);
      std::vector<std::uint8_t>().swap(part.buffer);
    }
    std::vector<std::uint8_t> block(kReadBlock / Size * Size);
    for (Part& part : parts) {
      const RecordSource from_file = [&](const RecordConsumer& take) {
        read_records(part.file, Size, block, take);
      };
      distinct += Count(from_file, part.records, depth + 1);
      part.file = FileDescriptor();  // removed as soon as it is counted
    }
    return distinct;
  }

  std::size_t m_maxSlots;
  ScratchFiles& m_scratch;
  std::vector<Record> m_table;
};

template <std::size_t Size>
std::uint64_t count_buckets(const DigestBuckets& buckets, std::size_t memory,
                            ScratchFiles& scratch) {
  DistinctCounter<Size> counter(memory, scratch);
  std::vector<std::uint8_t> block(kReadBlock / Size * Size);
  std::uint64_t distinct = 0;
  for (std::size_t bucket = 0; bucket < DigestBuckets::kBuckets; ++bucket) {
    const RecordSource from_bucket = [&](const RecordConsumer& take) {
      buckets.Read(bucket, block, take);
    };
    distinct += counter.Count(from_bucket, buckets.Records(bucket), 0);
  }
  return distinct;
}

}  // namespace

std::uint64_t count_distinct(const DigestBuckets& buckets, std::size_t memory,
                             ScratchFiles& scratch) {
  switch (buckets.RecordSize()) {
    case PositionDigestSize(false):
      return count_buckets<PositionDigestSize(false)>(buckets, memory, scratch);
    case PositionDigestSize(true):
      return count_buckets<PositionDigestSize(true)>(buckets, memory, scratch);
    default:
      raise_internal_error(__FILE__, __LINE__);
  }
}
