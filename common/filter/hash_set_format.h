// The hash-set filter file: a sorted set of key fingerprints, Elias-Fano
// coded in fixed pages, with a small index that names the one page a
// lookup reads. docs/hash-set-format.md describes the bytes.
//
// Why this structure: a Bloom filter needs 28.8 bits per entry at a rate of
// 1e-6 and several random reads per lookup, a cuckoo filter about 32 bits
// and up to two. A sorted set of fingerprints drawn from a range of n / rate
// values needs only log2(1 / rate) bits per entry plus what the coding of
// the gaps costs, and sorted data can be cut into pages: a lookup finds its
// page in an in-memory index and reads that page alone. Within a page the
// fingerprints are Elias-Fano coded (low bits in a fixed-width array, high
// bits in unary), which costs about two bits per entry beyond log2(1 / rate),
// half a bit more than Golomb-Rice, but is searched without decoding the
// page: one scan of the unary part with popcount finds the bucket of the
// fingerprint, so a lookup touches a few cache lines instead of decoding
// some 700 gaps. The fingerprints are built in key order, so input in the
// corpus's own order streams straight into pages.
//
// The index holds per page a 32-bit key: the top bits of the page's first
// fingerprint. A page never ends between two fingerprints of the same index
// key, so every fingerprint of a key lies in the last page whose index key is
// not above it: one read, always.
//
// Fingerprints of cryptographic hashes are spread evenly, so page
// fingerprint × pages / range is close to the one that holds a fingerprint:
// the writer records how far any page lies from where its base predicts it
// (the index reach, a few pages even at billions of entries), and a lookup
// reads only the keys of that window, in parts that carry their own CRC-32C
// (version 3.02 on). So a lookup reads the header once, then one short run
// of index bytes and one page, whatever the file's size; files of the
// earlier versions, whose index has one checksum, are read whole at open.
//
// Each page ends in a CRC-32C of its bytes and its number (version 3.01 on),
// which a lookup checks before it trusts the page: a damaged page is an
// error, never an answer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/filter/password_key.h"

// The version written; the earlier ones still open: 3.01 with one checksum
// over its whole index, 3.00 without page checksums.
inline constexpr std::uint16_t HASH_SET_VERSION = 0x0302;
inline constexpr std::uint16_t HASH_SET_VERSION_WHOLE_INDEX = 0x0301;
inline constexpr std::uint16_t HASH_SET_VERSION_UNCHECKED = 0x0300;
// What a reader says of a file of the earlier version.
inline constexpr const char* HASH_SET_UNCHECKED_NOTE =
    "hash-set filter of version 3.00: its pages carry no checksums, so damage to them cannot be "
    "detected; rebuild it with mossel -H";
inline constexpr std::size_t HASH_SET_HEADER_SIZE = 64;
inline constexpr std::uint32_t HASH_SET_PAGE_SHIFT = 12;
inline constexpr std::size_t HASH_SET_PAGE_SIZE = std::size_t{1} << HASH_SET_PAGE_SHIFT;
// The checksum in the last bytes of each page.
inline constexpr std::size_t HASH_SET_PAGE_CHECKSUM_SIZE = 4;
// Version 3.02 cuts the index into parts of this many keys, each followed
// by its checksum (the last part may hold fewer).
inline constexpr std::uint64_t HASH_SET_INDEX_PART_KEYS = 255;
inline constexpr std::size_t HASH_SET_INDEX_PART_SIZE = 4 * (HASH_SET_INDEX_PART_KEYS + 1);
inline constexpr double HASH_SET_DEFAULT_RATE = 1e-6;
// The rates a filter may be made for.
inline constexpr double HASH_SET_MIN_RATE = 1e-15;
inline constexpr double HASH_SET_MAX_RATE = 0.25;
// The fingerprint range is sized for this share of the target rate, so that
// a rate measured on a sample of keys stays under the target.
inline constexpr double HASH_SET_DESIGN_SHARE = 0.8;

// Where fingerprints come from and how pages code them: what a writer
// chooses for n keys and a target rate and a reader takes from the header.
struct HashSetLayout {
  std::uint64_t range = 1;      // fingerprints are 0 to range - 1
  std::uint32_t low_bits = 0;   // Elias-Fano low part, in bits
  std::uint32_t key_shift = 0;  // index key = fingerprint >> key_shift (32 bits)

  // For `keys` distinct keys at most and a target rate within the limits;
  // std::invalid_argument when the range would pass 2^63.
  static HashSetLayout For(std::uint64_t keys, double rate);
  // The most keys a filter for the target rate can take: beyond them the
  // range would pass 2^63.
  static std::uint64_t MostKeys(double rate);

  std::uint64_t Fingerprint(std::uint64_t key_prefix) const {
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(key_prefix) * range) >> 64);
  }
  std::uint32_t IndexKey(std::uint64_t fingerprint) const {
    return static_cast<std::uint32_t>(fingerprint >> key_shift);
  }
};

// The header's fields (the signature, version and checksum are implied).
struct HashSetHeader {
  std::uint16_t version = HASH_SET_VERSION;
  KeyKind key = KeyKind::Sha1;
  HashSetLayout layout;
  std::uint64_t entries = 0;            // distinct fingerprints stored
  double rate = HASH_SET_DEFAULT_RATE;  // the false-positive target
  std::uint64_t pages = 0;
  std::uint64_t min_count = 1;       // hashes seen fewer times were left out
  std::uint32_t index_checksum = 0;  // CRC-32 of the index bytes (3.00 and 3.01)
  // The most that a page's number differs from PredictedPage of its base
  // (3.02 on).
  std::uint64_t index_reach = 0;

  // The 64 header bytes with their checksum.
  void Write(std::uint8_t bytes[HASH_SET_HEADER_SIZE]) const;
  // The fields of 64 header bytes that carry the own signature and a
  // hash-set version; bloom_exception BLOOM_CORRUPTED for a wrong checksum,
  // reserved bytes that are not zero, or fields that contradict each other
  // (more entries than the pages or the fingerprint range hold, more pages
  // than index keys, a designed rate above the target),
  // BLOOM_UNSUPPORTED_VERSION for an unknown key kind or page size.
  static HashSetHeader Read(const std::uint8_t bytes[HASH_SET_HEADER_SIZE]);

  // Whether the fields agree with each other (Read refuses them otherwise).
  bool Sound() const;

  // The file offset of page `page`, and of the index behind the pages.
  static std::uint64_t PageOffset(std::uint64_t page) { return (page + 1) * HASH_SET_PAGE_SIZE; }
  std::uint64_t IndexOffset() const { return PageOffset(pages); }
  std::uint64_t FileLength() const { return IndexOffset() + IndexLength(); }
  // Whether the index comes in parts, each with its checksum (3.02 on).
  bool IndexInParts() const { return version >= HASH_SET_VERSION; }
  std::uint64_t IndexParts() const {
    return (pages + HASH_SET_INDEX_PART_KEYS - 1) / HASH_SET_INDEX_PART_KEYS;
  }
  std::uint64_t IndexLength() const { return 4 * pages + (IndexInParts() ? 4 * IndexParts() : 0); }
  // The page whose base a fingerprint would be if the pages split the
  // range evenly: the centre of the index window a lookup reads.
  std::uint64_t PredictedPage(std::uint64_t fingerprint) const {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(fingerprint) * pages /
                                      layout.range);
  }
  // How far page `page`, of index key `key`, lies from the page its base
  // predicts.
  std::uint64_t DistanceFromPrediction(std::uint64_t page, std::uint32_t key) const {
    const std::uint64_t predicted = PredictedPage(std::uint64_t{key} << layout.key_shift);
    return predicted > page ? predicted - page : page - predicted;
  }
  // Whether each page ends in its checksum.
  bool PageChecksums() const { return version != HASH_SET_VERSION_UNCHECKED; }
  // The bits of a page that hold its count and codes.
  std::uint64_t PageCodeBits() const {
    return 8 * (HASH_SET_PAGE_SIZE - (PageChecksums() ? HASH_SET_PAGE_CHECKSUM_SIZE : 0));
  }
  // The rate the layout gives: entries / range.
  double DesignedRate() const;
};

// Whether the first bytes of a file (at least 7) are those of a hash-set
// filter: the own signature and a hash-set version.
bool IsHashSetSignature(const std::uint8_t* bytes, std::size_t size);
