// HashSetWriter: writes a hash-set filter from key prefixes in ascending
// order, page by page, in memory bounded by the page index (4 bytes a page).
#pragma once

#include <cstdint>
#include <vector>

#include "common/filter/hash_set_format.h"
#include "common/platform/file_descriptor.h"

class HashSetWriter {
 public:
  // For at most `keys` distinct key prefixes, written to `file` (empty, open
  // for reading and writing, kept by the caller). Throws
  // std::invalid_argument for a rate outside HASH_SET_MIN_RATE to
  // HASH_SET_MAX_RATE or one too small for the keys.
  HashSetWriter(const FileDescriptor& file, KeyKind key, std::uint64_t keys, double rate,
                std::uint64_t min_count = 1);

  // Adds the next prefix: never below the one before (std::logic_error),
  // never more than `keys` distinct ones (std::logic_error). Keys whose
  // fingerprints are equal are stored once. std::runtime_error when more
  // fingerprints share one index key than a page holds, which prefixes of
  // cryptographic hashes never do.
  void Add(std::uint64_t key_prefix);
  // Writes the last page, the index and the header. Throws SystemError.
  void Finish();

  const HashSetHeader& Header() const { return m_header; }

 private:
  // Codes the page held, but for its last `keep` entries, which start the
  // next page.
  void ClosePage(std::size_t keep);
  void FlushPages();

  const FileDescriptor& m_file;
  HashSetHeader m_header;
  std::uint64_t m_keys;
  std::uint64_t m_added = 0;
  std::uint64_t m_lastPrefix = 0;
  std::uint64_t m_lastFingerprint = 0;
  // The page being filled: its base and its fingerprints' offsets from it.
  std::uint64_t m_base = 0;
  std::vector<std::uint64_t> m_offsets;
  std::vector<std::uint32_t> m_index;
  // Coded pages not yet written, written in blocks.
  std::vector<std::uint8_t> m_pending;
};
