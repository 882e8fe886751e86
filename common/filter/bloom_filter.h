// CBloomFilter: a Bloom filter kept in a filter file. It creates, opens, fills
// and queries the file, either with the bit array loaded into memory or
// directly on disk one byte per bit position.
//
// Calling orders:
//   Create, Allocate(n, true), Insert..., Save, Close
//   Create, Allocate(n, false), Insert... (each written at once), Close
//   Open, Load, Check... or Insert..., Save when something was inserted, Close
//   Open, Load, Insert..., SaveAs (another file), Close
//   Open, Check... or Insert... or GetByte... on disk, Close
// Logical failures throw bloom_exception, failing file calls SystemError.
// Files are read with pread and never mapped: another process may shorten
// the file while it is open, which on-disk use reports as code 8.
#pragma once

#include "common/filter/bloom_error.h"
#include "common/filter/bloom_header.h"
#include "common/filter/bloom_sizing.h"
#include "common/filter/fast_modulo.h"
#include "common/platform/file_descriptor.h"
#include "common/platform/huge_page_allocator.h"

#include <cstdint>
#include <vector>

class CBloomFilter {
 public:
  // mossel opens filters for reading and writing, tarvok for reading only.
  enum class OpenMode { ReadOnly, ReadWrite };

  // No file, empty array, a zeroed own-mode header, not loaded, not modified.
  CBloomFilter();
  // Closes (saving a modified in-memory array). A failure here cannot be
  // thrown from a destructor and is dropped; call Close first to see it.
  ~CBloomFilter();
  CBloomFilter(const CBloomFilter&) = delete;
  CBloomFilter& operator=(const CBloomFilter&) = delete;

  // Creates or truncates the file and writes a header with m = 0 (own format:
  // version 2.0, 7 hash functions). Code 3 when a file is open.
  void Create(const char* fileName, bool compatible);
  // The same in `file`, an empty file open for reading and writing, which
  // the filter takes over.
  void Create(FileDescriptor file, bool compatible);
  // Sizes the filter for n elements (n = 0 changes nothing), rewrites the
  // header and provides an all-zero bit array in memory or in the file.
  // Refused before anything changes: std::invalid_argument when m would not
  // fit in 32 bits, code 7 on a read-only own version 1.1 file, code 4 on
  // disk when the filter is loaded.
  void Allocate(std::uint64_t n, bool inMemory);
  // Opens an existing filter file and checks its header: code 3 when a file is
  // open, code 5 for anything but a regular file (a device, a FIFO: never
  // waited for) or an unknown signature, code 6 for an unsupported version,
  // code 10 or 9 for more hash functions than the digest has words. The file
  // stays open after such a failure, until Close.
  void Open(const char* fileName, OpenMode mode);
  // Reads the bit array into memory, appending it to the array held. Code 1
  // without a file, code 8 when the data region is not exactly m / 8 + 1
  // bytes long.
  void Load();

  // Sets the word's bits. Code 2 when m = 0 or the loaded array is empty,
  // code 7 on an own version 1.1 file, code 8 when a byte lies past the end of
  // the file on disk.
  void Insert(const void* word, std::uint32_t length);
  // Sets the bits of the word whose digest is `digest`: the format's digest
  // of the word (SHA-256 for the own format, SHA-1 otherwise), of which the
  // first 4 × k bytes are read. The same checks and bits as Insert.
  void InsertDigest(const std::uint8_t* digest);
  // InsertDigest for `count` digests, `stride` bytes apart. An array in
  // memory is filled several digests ahead of the bits it sets, so that its
  // cache misses overlap.
  void InsertDigests(const std::uint8_t* digests, std::size_t count, std::size_t stride);
  // True when all the word's bits are set: the word may be in the set. False
  // means it certainly is not. Codes 2 and 8 as for Insert. On a loaded
  // filter it only reads: several threads may check at once while nothing
  // changes the filter.
  bool Check(const void* word, std::uint32_t length);
  // Byte `index` of the bit array. Code 2 as for Insert; std::out_of_range
  // "Invalid array subscript" when index >= ByteSize(); code 8 on disk past
  // the end of the file.
  std::uint8_t GetByte(std::uint32_t index);
  // The loaded array's length, else m / 8 + 1.
  std::uint32_t ByteSize() const;

  // Writes header and in-memory array to the file. Code 7 when not loaded (or
  // for an own version 1.1 file), code 1 without a file, code 2 for an empty
  // array. Leaves the modified flag as it is.
  void Save();
  // Writes header and in-memory array to `file`, an empty file open for
  // reading and writing, which becomes the filter's file in place of the one
  // it had (closed unsaved); the filter then counts as saved. The same codes
  // as Save, thrown before anything changes.
  void SaveAs(FileDescriptor file);
  // Saves when modified, closes the file and empties the array; the loaded
  // flag stays, so later use of the array reports code 2.
  void Close();
  // Drops the file (closing it) and the array without saving, and returns to
  // a fresh own-mode header (version 2.0, 7 hash functions).
  void Reset();

  const CBloomHeader& Header() const { return m_header; }
  // Whether the bit array was read into memory (Load).
  bool Loaded() const { return m_loaded; }
  // The state of the open file, to tell later whether the file has changed.
  FileState State() const { return m_file.State(); }

 private:
  // Throws code 2 when the filter has no bits to use; returns m.
  std::uint32_t UsableBitCount() const;
  // The word's k bit positions (k <= 8), in order; returns k.
  std::uint32_t Positions(const void* word, std::uint32_t length, const BloomLayout& layout,
                          std::uint32_t m, std::uint32_t positions[8]) const;
  // The same from the word's digest.
  std::uint32_t DigestPositions(const std::uint8_t* digest, const BloomLayout& layout,
                                std::uint32_t m, std::uint32_t positions[8]) const;
  // Sets the bits at `positions`, in memory or in the file.
  void SetBits(const BloomLayout& layout, const std::uint32_t* positions, std::uint32_t k);
  // One byte of the array read from the file; code 8 past its end.
  std::uint8_t ReadFileByte(std::uint64_t offset) const;
  // Save's refusals, in its order; returns the layout.
  BloomLayout SavableLayout() const;

  // Checks and insertions hit the array at random: huge pages keep its
  // address translations in the TLB.
  using ByteArray = std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>>;

  FileDescriptor m_file;
  ByteArray m_array;
  CBloomHeader m_header;
  bool m_loaded = false;
  bool m_modified = false;
  // Reduces digest words by m; remade whenever m changes.
  mutable FastModulo m_modulo{1};
};
