// HashSetFilter: a hash-set filter opened for lookups. The header is read
// when it opens; a lookup then reads, from its byte-range source (a file
// with pread, or a web server with Range requests), the short window of the
// index around the page its key predicts and the one page that can hold the
// key, and checks each before it trusts it. (The index of an earlier
// version has one checksum: it is read whole at open.) Index and pages stay
// on disk however large or small the file: the system's page cache keeps
// those in use. Lookups change nothing: one filter may serve several
// threads at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/filter/byte_range_source.h"
#include "common/filter/hash_set_format.h"
#include "common/platform/file_descriptor.h"

class HashSetFilter {
 public:
  // Opens the file read only and checks the header, the file's length and
  // the index: bloom_exception BLOOM_UNKNOWN_FORMAT for anything but a
  // regular file with the hash-set signature, BLOOM_UNSUPPORTED_VERSION or
  // BLOOM_CORRUPTED as HashSetHeader::Read says, BLOOM_CORRUPTED for a wrong
  // length, reserved bytes that are not zero, a wrong index checksum or
  // index order (of an earlier version's index, which is read whole);
  // SystemError when the file cannot be opened or read.
  explicit HashSetFilter(const char* path);
  // The same on an open file, which the filter takes over.
  explicit HashSetFilter(FileDescriptor file);
  // The same on any source of the filter's bytes, which it takes over; the
  // source's own failures pass through. Header and index are read as its
  // description, pages as plain ranges.
  explicit HashSetFilter(std::unique_ptr<ByteRangeSource> source);

  // Whether a key with this prefix may be in the set. A page or index part
  // that cannot be read whole (the file was shortened) or whose checksum is
  // wrong, or index keys that contradict each other or the index reach,
  // throw BLOOM_CORRUPTED, a failing read SystemError.
  bool ContainsPrefix(std::uint64_t key_prefix) const;
  // The same for a password, keyed as the header's kind says.
  bool Contains(std::string_view password) const;
  // Reads every page and index part, a block at a time, and checks each as
  // a lookup does, the pages' counts against the header's number of entries
  // and every page's distance from its predicted place against the index
  // reach: BLOOM_CORRUPTED for the first that fails.
  void VerifyPages() const;

  const HashSetHeader& Header() const { return m_header; }
  FileState State() const { return m_source->State(); }
  // The page a key prefix lies in, or -1 when it lies before the first;
  // reads the index as a lookup does.
  std::int64_t PageOf(std::uint64_t key_prefix) const;
  // Reads page `page` into `buffer` (HASH_SET_PAGE_SIZE plus padding bytes)
  // and checks it: BLOOM_CORRUPTED for a short read or a wrong checksum. The
  // buffer then holds the page's codes, zero beyond them.
  void ReadPage(std::uint64_t page, std::uint8_t* buffer) const;

 private:
  // Where a fingerprint's page is found: its number (-1 before the first)
  // and its index key.
  struct PageChoice {
    std::int64_t page;
    std::uint32_t key;
  };
  PageChoice Locate(std::uint64_t fingerprint) const;
  // Reads index parts `first` to `last` with one pread and checks each:
  // their keys, from key HASH_SET_INDEX_PART_KEYS × first on.
  std::vector<std::uint32_t> ReadIndexParts(std::uint64_t first, std::uint64_t last) const;
  // Checks a page read as number `page` and clears what follows its codes.
  void CheckPage(std::uint64_t page, std::uint8_t* bytes) const;

  std::unique_ptr<ByteRangeSource> m_source;
  HashSetHeader m_header;
  // The whole index of an earlier version; empty for an index in parts.
  std::vector<std::uint32_t> m_index;
};
