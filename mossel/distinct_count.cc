#include "mossel/distinct_count.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "common/filter/word_digest.h"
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
      : m_maxSlots(std::max(std::bit_floor(memory / kBytesPerSlot), kMinimumSlots)),
        m_scratch(scratch) {}

  // The distinct records among the `records` that `source` hands on, whose
  // first `depth` nibbles after the first byte are all alike.
  std::uint64_t Count(const RecordSource& source, std::uint64_t records, std::size_t depth) {
    if (records == 0) return 0;
    const std::optional<std::uint64_t> counted = CountInTable(source, records);
    if (counted) return *counted;
    return CountSplit(source, depth);
  }

 private:
  // A slot of the table: a record's tag and its place in m_distinct plus 1
  // (0 for an empty slot). The slots are small so that the probes stay in
  // the cache; the records themselves are read only when the tags agree.
  struct Slot {
    std::uint32_t tag;
    std::uint32_t index;
  };
  // A slot and the share of a distinct record that a full table holds.
  static constexpr std::size_t kBytesPerSlot =
      sizeof(Slot) + Size * kLoadNumerator / kLoadDenominator;

  // Counts in one table; nullopt when the table would grow beyond its limit.
  std::optional<std::uint64_t> CountInTable(const RecordSource& source, std::uint64_t records) {
    const std::uint64_t wanted = records * kLoadDenominator / kLoadNumerator + 1;
    const std::size_t slots =
        wanted >= m_maxSlots
            ? m_maxSlots
            : std::max(std::bit_ceil(static_cast<std::size_t>(wanted)), kMinimumSlots);
    const std::uint64_t most = slots / kLoadDenominator * kLoadNumerator;
    m_slots.assign(slots, Slot{0, 0});
    m_distinct.clear();
    m_distinct.reserve(most);
    const std::size_t mask = slots - 1;
    bool overflow = false;
    source([&](const std::uint8_t* bytes, std::size_t count) {
      if (overflow) return;
      for (std::size_t i = 0; i < count; ++i) {
        Record record;
        std::memcpy(record.data(), bytes + i * Size, Size);
        const std::uint64_t hash = HashOf(record);
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        std::size_t slot = static_cast<std::size_t>(hash) & mask;
        for (;; slot = (slot + 1) & mask) {
          const Slot held = m_slots[slot];
          if (held.index == 0) break;
          if (held.tag == tag && Same(m_distinct[held.index - 1], record)) break;
        }
        if (m_slots[slot].index != 0) continue;  // seen before
        if (m_distinct.size() == most) {
          overflow = true;
          return;
        }
        m_distinct.push_back(record);
        m_slots[slot] = Slot{tag, static_cast<std::uint32_t>(m_distinct.size())};
      }
    });
    if (overflow) return std::nullopt;
    return m_distinct.size();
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
  // The low half places the record in the table, the high half is its tag.
  static std::uint64_t HashOf(const Record& record) {
    std::uint64_t value;
    std::memcpy(&value, record.data() + Size - sizeof value, sizeof value);
    return value;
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
    // The table's memory goes to the parts' buffers.
    std::vector<Slot>().swap(m_slots);
    std::vector<Record>().swap(m_distinct);
    struct Part {
      ScratchFile file;
      std::vector<std::uint8_t> buffer;
      std::uint64_t records = 0;
    };
    const std::size_t buffered = kSplitBuffer / Size;
    std::vector<Part> parts(kSplitParts);
    std::uint64_t total = 0;
    source([&](const std::uint8_t*, std::size_t count) { total += count; });
    for (Part& part : parts) part.file = m_scratch.Create(total * Size);
    const auto flush = [](Part& part) {
      part.file.Append(part.buffer.data(), part.buffer.size());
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
      part.file = ScratchFile();  // removed as soon as it is counted
    }
    return distinct;
  }

  std::size_t m_maxSlots;
  ScratchFiles& m_scratch;
  std::vector<Slot> m_slots;
  std::vector<Record> m_distinct;
};

template <std::size_t Size>
std::uint64_t count_buckets(const DigestBuckets& buckets, std::size_t memory, ScratchFiles& scratch,
                            HelperThread& helper) {
  // Each thread counts half of the buckets in a table of its own.
  std::atomic<std::uint64_t> distinct = 0;
  helper.Split(DigestBuckets::kBuckets, [&](std::size_t begin, std::size_t end) {
    DistinctCounter<Size> counter(memory / 2, scratch);
    std::vector<std::uint8_t> block(kReadBlock / Size * Size);
    std::uint64_t counted = 0;
    for (std::size_t bucket = begin; bucket < end; ++bucket) {
      const RecordSource from_bucket = [&](const RecordConsumer& take) {
        buckets.Read(bucket, block, take);
      };
      counted += counter.Count(from_bucket, buckets.Records(bucket), 0);
    }
    distinct += counted;
  });
  return distinct;
}

}  // namespace

std::uint64_t count_distinct(const DigestBuckets& buckets, std::size_t memory,
                             ScratchFiles& scratch, HelperThread& helper) {
  switch (buckets.RecordSize()) {
    case PositionDigestSize(false):
      return count_buckets<PositionDigestSize(false)>(buckets, memory, scratch, helper);
    case PositionDigestSize(true):
      return count_buckets<PositionDigestSize(true)>(buckets, memory, scratch, helper);
    default:
      raise_internal_error(__FILE__, __LINE__);
  }
}
