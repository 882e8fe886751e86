// The distinct key prefixes of a hash list, brought into ascending order in
// bounded memory. Prefixes that come in order (the corpus's own) go straight
// to a scratch run; at the first one out of order the run moves into
// buckets by their first byte (DigestBuckets, spilled to scratch files
// beyond the budget), which are sorted one at a time at the end, a bucket
// larger than the budget in pieces merged from scratch files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mossel/digest_buckets.h"
#include "mossel/scratch_files.h"

// Prefixes handed on in blocks, ascending and distinct.
using PrefixConsumer = std::function<void(const std::uint64_t* prefixes, std::size_t count)>;

class SortedPrefixes {
 public:
  // The buckets hold at most `memory` bytes, and so does a bucket being
  // sorted, beside a block of 64 KiB for each piece it is sorted in.
  SortedPrefixes(ScratchFiles& scratch, std::size_t memory);

  // How far the input has been read, for the room the scratch files need.
  void NoteRead(std::uint64_t read, std::uint64_t total);
  void Add(std::uint64_t prefix) {
    if (!m_buckets && (m_added == 0 || prefix >= m_last)) {
      if (m_added > 0 && prefix == m_last) return;
      m_last = prefix;
      ++m_added;
      m_run.push_back(prefix);
      if (m_run.size() == kRunBlock) FlushRun();
      return;
    }
    AddUnsorted(prefix);
  }
  // Ends the adding and returns the number of distinct prefixes.
  std::uint64_t Finish();
  // The distinct prefixes of the ascending run so far: all of them while
  // they come in order, 0 once one came out of order.
  std::uint64_t SortedSoFar() const { return m_buckets ? 0 : m_added; }
  // Whether every prefix came in order.
  bool CameSorted() const { return m_cameSorted; }
  // Hands on the distinct prefixes in ascending order; after Finish.
  void Read(const PrefixConsumer& take) const;

 private:
  static constexpr std::size_t kRunBlock = 1 << 17;

  void FlushRun();
  void AddUnsorted(std::uint64_t prefix);
  void AddToBuckets(std::uint64_t prefix);

  ScratchFiles& m_scratch;
  std::size_t m_memory;
  std::uint64_t m_read = 0;
  std::uint64_t m_total = 0;
  // The ascending run: its last block in memory, the rest in its file.
  std::vector<std::uint64_t> m_run;
  std::optional<ScratchFile> m_runFile;
  std::uint64_t m_added = 0;  // prefixes in the run
  std::uint64_t m_last = 0;
  std::unique_ptr<DigestBuckets> m_buckets;
  bool m_cameSorted = true;
};
