// The words of one dictionary file: distinct byte strings in plain
// lexicographic order of unsigned bytes, and load_words, which fills them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/huge_page_allocator.h"
#include "mossel/dictionary_scan.h"

class WordSet {
 public:
  std::size_t size() const { return m_entries.size(); }
  std::string_view operator[](std::size_t index) const { return View(m_entries[index]); }

  void clear();

  // The numbers of the lines whose words were too long to be held
  // (kMaxHeldWord), in file order.
  const std::vector<std::uint64_t>& too_long() const { return m_tooLong; }

  // Copies the words next to each other in set order, so that a pass over
  // them in order reads memory in sequence; takes about as much memory again
  // as the words while it runs.
  void gather();

  // Starts loading word `index` into the cache when it exists: a loop over
  // the words in order reads them from all over the file's bytes.
  void prefetch(std::size_t index) const {
    if (index < m_entries.size())
      __builtin_prefetch(m_bytes.get() + (m_entries[index].place >> 24));
  }

 private:
  friend std::size_t load_words(WordSet& words, const std::string& dictionary, char skip,
                                bool quiet, std::ostream& out);

  // One word as 16 bytes: its first eight bytes big-endian (zero-padded),
  // which decide most comparisons without touching the text, and its place
  // in the file's bytes, offset << 24 | length, with kRepeat set once the
  // sort finds it a repeat of the word before it.
  struct Entry {
    std::uint64_t key;
    std::uint64_t place;
  };
  static constexpr std::uint64_t kRepeat = 1u << 23;
  static constexpr std::uint64_t kLengthMask = kRepeat - 1;
  static_assert(kMaxHeldWord <= kLengthMask);

  // Copies `word` behind the words held.
  void Add(std::string_view word);
  // Sorts the entries from `begin` to `end` by their keys from the byte at
  // `shift` down (56 for the whole key), in place; equal keys in any order.
  static void SortByKey(Entry* begin, Entry* end, unsigned shift);
  // Sorts the entries from `begin` to `end`, whose words agree in their
  // first `depth` bytes and whose keys hold the eight bytes from `depth` on,
  // by the rest of their words, and marks each repeat of a word (kRepeat);
  // their keys then hold bytes from wherever the sort last read.
  void SortFrom(Entry* begin, Entry* end, std::size_t depth);
  // Sorts the words added so far and drops repeats.
  void SortUnique();
  // Orders the entries by their first two bytes and returns where each of
  // the 65536 groups ends.
  static std::vector<std::size_t> PartitionByFirstBytes(
      std::vector<Entry, HugePageAllocator<Entry>>& entries);
  std::string_view View(const Entry& entry) const;

  struct LargeBlockDeleter {
    std::size_t size;
    void operator()(char* block) const noexcept { FreeLarge(block, size); }
  };
  using Bytes = std::unique_ptr<char[], LargeBlockDeleter>;
  static Bytes AllocateBytes(std::size_t size);
  // Makes room for `size` more bytes behind the words held.
  void Reserve(std::size_t size);

  // The words, one after the other, in the order they were added
  // or, once gathered, in set order; the entries point into it.
  Bytes m_bytes{nullptr, LargeBlockDeleter{0}};
  std::size_t m_capacity = 0;
  std::size_t m_length = 0;
  std::vector<Entry, HugePageAllocator<Entry>> m_entries;
  std::vector<std::uint64_t> m_tooLong;
};

// Reads `dictionary` (one word per line; "-" is standard input) into `words`
// and returns the number of distinct words. Each line is trimmed of the bytes
// 0x09 to 0x0D and 0x20; empty lines are ignored and lines that start with
// `skip` are skipped (and named on `out` unless `quiet`); a word longer than
// kMaxHeldWord is passed over and its line noted in too_long(). Unless `quiet`, the
// share of a regular file read so far is shown in percent as it grows (a
// pipe has no length to measure it by), and the count at the end. A file
// that cannot be opened or read throws SystemError, a device that is no
// terminal std::runtime_error.
std::size_t load_words(WordSet& words, const std::string& dictionary, char skip, bool quiet,
                       std::ostream& out);
