// HashSetFilter: a hash-set filter opened for lookups. The header is read
// when it opens; a lookup then needs, from its byte-range source (a file
// with pread, or a web server with Range requests), the short window of the
// index around the page its key predicts and the one page that can hold the
// key, and checks each before it trusts it. (The index of an earlier
// version has one checksum: it is read whole at open.) The blocks a lookup
// has read and found sound are kept (HashSetBlockCache), so that a run of
// lookups reads and checks each block once; a block that is not kept is
// read from the source as the lookup needs it. Lookups change nothing the
// answers depend on: one filter may serve several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/filter/byte_range_source.h"
#include "common/filter/hash_set_block_cache.h"
#include "common/filter/hash_set_format.h"
#include "common/filter/lookup_run.h"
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
  // Looks up `count` passwords in order, each as Contains does, and hands
  // each answer on, in order, on the calling thread. A run on a source that
  // reads ahead cheaply is made faster without other reads: when it has at
  // least as many lookups as the file has pages, the file is first read in
  // order (KeepAll); each lookup's key and memory are asked for a few
  // lookups ahead; and a long run is shared among threads, so `password`
  // may be called from several at once and for passwords past the one
  // whose answer stops the run. Throws as Contains does, at the first
  // lookup that fails, after the answers before it.
  void ContainsEach(std::size_t count, const PasswordAt& password, const AnswerTo& answer) const;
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
  // The pages whose index keys a lookup reads: from `low` to `checked`,
  // the last being read only to show that the page is not past `high`.
  struct IndexWindow {
    std::uint64_t low, high, checked;
    std::size_t Size() const { return static_cast<std::size_t>(checked - low + 1); }
  };
  // Reads and checks the header and the zero bytes that fill its page.
  static HashSetHeader ReadHeader(const ByteRangeSource& source);
  PageChoice Locate(std::uint64_t fingerprint) const;
  // The same from the index blocks kept alone, reading nothing: nullopt
  // when one is not kept or the keys contradict each other.
  std::optional<PageChoice> LocateInKept(std::uint64_t fingerprint) const;
  IndexWindow WindowOf(std::uint64_t fingerprint) const;
  // The page of an index key in the whole index of an earlier version.
  PageChoice FromWholeIndex(std::uint32_t key) const;
  // The page of index key `key` among the keys of `window`: nullopt when
  // they do not rise or put it outside the window.
  std::optional<PageChoice> Choose(const IndexWindow& window, const std::uint32_t* keys,
                                   std::uint32_t key) const;
  // Looks up passwords `first` to `last` - 1 as ContainsEach does on one
  // thread, each prepared a few lookups ahead.
  void LookUpRange(std::size_t first, std::size_t last, const PasswordAt& password,
                   const AnswerTo& answer) const;
  // Whether the set holds the fingerprint, whose page is `located` when a
  // lookup has found it already.
  bool ContainsFingerprint(std::uint64_t fingerprint,
                           const std::optional<PageChoice>& located) const;
  // Reads index parts `first` to `last` with one read and checks each:
  // their keys, from key HASH_SET_INDEX_PART_KEYS × first on.
  std::vector<std::uint32_t> ReadIndexParts(std::uint64_t first, std::uint64_t last) const;
  // Checks a page read as number `page` and clears what follows its codes
  // and the padding behind it.
  void CheckPage(std::uint64_t page, std::uint8_t* bytes) const;
  // Clears the bytes of a page that follow its codes (its checksum).
  void ClearPageTail(std::uint8_t* bytes) const;
  // The most index keys a lookup takes from kept blocks.
  static constexpr std::size_t kKeptWindowKeys = 512;
  // Copies index keys `low` to `checked` into `out` from the blocks kept,
  // with `read_missing` reading and keeping those not yet kept: false when
  // a block is not kept (nor, when read, found sound, whole or free of
  // another thread reading it).
  bool KeptWindow(std::uint64_t low, std::uint64_t checked, std::uint32_t* out,
                  bool read_missing) const;
  // Whether block `block` of the file, `size` bytes read, is a whole page
  // or a run of index parts that carry their checksums; clears a page's
  // bytes after its codes.
  bool SoundBlock(std::uint64_t block, std::uint8_t* bytes, std::size_t size) const;
  static constexpr std::uint64_t kIndexPartsPerBlock =
      HASH_SET_PAGE_SIZE / HASH_SET_INDEX_PART_SIZE;

  std::unique_ptr<ByteRangeSource> m_source;
  HashSetHeader m_header;
  // Blocks that lookups have read and checked, so that each is read once.
  HashSetBlockCache m_blocks;
  // The whole index of an earlier version; empty for an index in parts.
  std::vector<std::uint32_t> m_index;
};
