#include "mossel/sorted_prefixes.h"

#include <algorithm>
#include <cstring>

#include "mossel/sorted_pieces.h"

namespace {

constexpr std::size_t kRecordSize = 8;

void StoreBigEndian(std::uint8_t* p, std::uint64_t value) {
  for (int i = 7; i >= 0; --i, value >>= 8) p[i] = static_cast<std::uint8_t>(value);
}

std::uint64_t LoadBigEndian(const std::uint8_t* p) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | p[i];
  return value;
}

}  // namespace

SortedPrefixes::SortedPrefixes(ScratchFiles& scratch, std::size_t memory)
    : m_scratch(scratch), m_memory(memory) {
  m_run.reserve(kRunBlock);
}

void SortedPrefixes::NoteRead(std::uint64_t read, std::uint64_t total) {
  m_read = read;
  m_total = total;
  if (m_buckets) m_buckets->NoteRead(read, total);
}

void SortedPrefixes::FlushRun() {
  if (m_run.empty()) return;
  if (!m_runFile) {
    // The whole run, as far as the share read so far tells.
    const std::uint64_t expected =
        m_read > 0 && m_total > m_read
            ? static_cast<std::uint64_t>(static_cast<double>(m_added) * m_total / m_read) * 8
            : m_added * 8;
    m_runFile = m_scratch.Create(expected);
  }
  m_runFile->Append(m_run.data(), m_run.size() * sizeof(std::uint64_t));
  m_run.clear();
}

void SortedPrefixes::AddToBuckets(std::uint64_t prefix) {
  // As large as the longest record the buckets copy in one move.
  std::uint8_t record[HASH_DIGESTSIZE];
  StoreBigEndian(record, prefix);
  m_buckets->Add(0, record);
}

void SortedPrefixes::AddUnsorted(std::uint64_t prefix) {
  if (!m_buckets) {
    // The run so far moves into the buckets.
    m_cameSorted = false;
    m_buckets = std::make_unique<DigestBuckets>(kRecordSize, m_memory, m_scratch);
    m_buckets->NoteRead(m_read, m_total);
    Read([&](const std::uint64_t* prefixes, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) AddToBuckets(prefixes[i]);
    });
    m_run.clear();
    m_runFile.reset();
    m_added = 0;
  }
  AddToBuckets(prefix);
}

std::uint64_t SortedPrefixes::Finish() {
  if (m_buckets) {
    m_buckets->Finish();
    // Each bucket sorted in turn makes the ascending run. The buckets' own
    // memory is free by now when any went to its file; a bucket larger than
    // the budget is sorted in pieces of the budget's size.
    std::vector<std::uint8_t> block(1 << 20);
    for (std::size_t index = 0; index < DigestBuckets::kBuckets; ++index) {
      SortedPieces bucket(m_scratch, m_memory / kRecordSize, m_buckets->Records(index));
      m_buckets->Read(index, block, [&](const std::uint8_t* records, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) bucket.Add(LoadBigEndian(records + i * 8));
      });
      m_buckets->Release(index);
      bucket.Merge([&](std::uint64_t prefix) {
        m_run.push_back(prefix);
        ++m_added;
        if (m_run.size() == kRunBlock) FlushRun();
      });
    }
    m_buckets.reset();
  }
  return m_added;
}

void SortedPrefixes::Read(const PrefixConsumer& take) const {
  if (m_runFile) {
    std::vector<std::uint8_t> block(kRunBlock * sizeof(std::uint64_t));
    std::vector<std::uint64_t> prefixes(kRunBlock);
    read_records(*m_runFile, sizeof(std::uint64_t), block,
                 [&](const std::uint8_t* records, std::size_t count) {
                   std::memcpy(prefixes.data(), records, count * sizeof(std::uint64_t));
                   take(prefixes.data(), count);
                 });
  }
  if (!m_run.empty()) take(m_run.data(), m_run.size());
}
