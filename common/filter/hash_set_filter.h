// HashSetFilter: a hash-set filter file opened for lookups. The header and
// the page index are read when it opens; a lookup then reads the one page
// that can hold the key, with pread, or finds it in memory when the pages
// were loaded. Lookups change nothing: one filter may serve several
// threads at once.
#pragma once

#include <cstdint>
#include <memory>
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
  // length, index checksum or index order; SystemError when the file cannot
  // be opened or read.
  explicit HashSetFilter(const char* path);
  // The same on an open file, which the filter takes over.
  explicit HashSetFilter(FileDescriptor file);

  // Reads all pages into memory; later lookups read no file.
  void Load();

  // Whether a key with this prefix may be in the set. A page that cannot
  // be read whole (the file was shortened) throws BLOOM_CORRUPTED, a failing
  // read SystemError.
  bool ContainsPrefix(std::uint64_t key_prefix) const;
  // The same for a password, keyed as the header's kind says.
  bool Contains(std::string_view password) const;

  const HashSetHeader& Header() const { return m_header; }
  FileState State() const { return m_file.State(); }
  // The page a key prefix lies in, or -1 when it lies before the first.
  std::int64_t PageOf(std::uint64_t key_prefix) const;
  // Reads page `page` into `buffer` (HASH_SET_PAGE_SIZE plus padding bytes).
  void ReadPage(std::uint64_t page, std::uint8_t* buffer) const;

 private:
  FileDescriptor m_file;
  HashSetHeader m_header;
  std::vector<std::uint32_t> m_index;
  std::unique_ptr<std::uint8_t[]> m_pages;  // loaded pages and padding, or null
};
