// A dictionary's distinct words counted without holding them: each word is
// hashed with the digest its filter draws the bit positions from, the
// digests are kept in buckets (in scratch files beyond a memory budget), and
// the distinct digests of each bucket are counted. Distinct words have
// distinct digests, so the count and the bits are those of the words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "mossel/digest_buckets.h"
#include "mossel/scratch_files.h"

// The memory that the digests held and the count take at most; reading
// adds a few MiB, filling the bit array.
inline constexpr std::size_t kDictionaryMemory = 64 << 20;

class DictionaryDigests {
 public:
  // Digests for a filter of the compatible format or the own one; scratch
  // files go to the first of `scratch_folders` that can take them.
  DictionaryDigests(bool compatible, std::size_t memory, std::vector<std::string> scratch_folders);

  // Reads `dictionary` as load_words does, printing the same lines, and
  // returns the number of distinct words. Called once.
  std::uint64_t Load(const std::string& dictionary, char skip, bool quiet, std::ostream& out);

  // One digest per word read, repeats included, in no particular order.
  const DigestBuckets& Buckets() const { return m_buckets; }

 private:
  bool m_compatible;
  std::size_t m_memory;
  ScratchFiles m_scratch;  // before the buckets, whose files it makes
  DigestBuckets m_buckets;
};
