// HashSetFilter: a hash-set filter file opened for lookups. The header and
// the page index are read when it opens; a lookup then reads the one page
// that can hold the key, with pread, and checks it before it searches it.
// The pages stay on disk however large or small the file: the system's page
// cache keeps those in use. Lookups change nothing: one filter may serve
// several threads at once.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/filter/hash_set_format.h"
#include "common/platform/file_descriptor.h"

class HashSetFilter {
 public:
  // Opens the file read only and checks the header, the file's length and
  // the index: bloom_exception BLOOM_UNKNOWN_FORMAT for anything but a
  // regular file with the hash-set signature, BLOOM_UNSUPPORTED_VERSION or
  // BLOOM_CORRUPTED as HashSetHeader::Read says, BLOOM_CORRUPTED for a wrong
  // length, reserved bytes that are not zero, a wrong index checksum or
  // index order; SystemError when the file cannot be opened or read.
  explicit HashSetFilter(const char* path);
  // The same on an open file, which the filter takes over.
  explicit HashSetFilter(FileDescriptor file);

  // Whether a key with this prefix may be in the set. A page that cannot
  // be read whole (the file was shortened) or whose checksum is wrong
  // throws BLOOM_CORRUPTED, a failing read SystemError.
  bool ContainsPrefix(std::uint64_t key_prefix) const;
  // The same for a password, keyed as the header's kind says.
  bool Contains(std::string_view password) const;
  // Reads every page, a block at a time, and checks each as a lookup does
  // and their counts against the header's number of entries:
  // BLOOM_CORRUPTED for the first that fails.
  void VerifyPages() const;

  const HashSetHeader& Header() const { return m_header; }
  FileState State() const { return m_file.State(); }
  // The page a key prefix lies in, or -1 when it lies before the first.
  std::int64_t PageOf(std::uint64_t key_prefix) const;
  // Reads page `page` into `buffer` (HASH_SET_PAGE_SIZE plus padding bytes)
  // and checks it: BLOOM_CORRUPTED for a short read or a wrong checksum. The
  // buffer then holds the page's codes, zero beyond them.
  void ReadPage(std::uint64_t page, std::uint8_t* buffer) const;

 private:
  // Checks a page read as number `page` and clears what follows its codes.
  void CheckPage(std::uint64_t page, std::uint8_t* bytes) const;

  FileDescriptor m_file;
  HashSetHeader m_header;
  std::vector<std::uint32_t> m_index;
};
