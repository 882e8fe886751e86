// Hash-set filter files with one fault each, damaged or made on purpose,
// for the tests of every program that reads them: a page or index part that
// a lookup of kDamagedWord reads, or the header that opening reads.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/filter/crc32.h"
#include "common/filter/hash_set_filter.h"
#include "common/filter/hash_set_index.h"
#include "common/filter/hash_set_page.h"
#include "common/filter/hash_set_writer.h"
#include "common/filter/password_key.h"
#include "tests/helpers/files.h"

// A member of the filter, on a page of its own among several.
inline constexpr const char* kDamagedWord = "password";

// SHA-1 keyed filter of kDamagedWord and 5000 other words: four pages.
inline void WriteFilterOfManyPages(const std::string& path) {
  std::vector<std::uint64_t> prefixes = {PasswordKeyPrefix(KeyKind::Sha1, kDamagedWord)};
  for (int i = 0; i < 5000; ++i)
    prefixes.push_back(PasswordKeyPrefix(KeyKind::Sha1, "word" + std::to_string(i)));
  std::sort(prefixes.begin(), prefixes.end());
  const FileDescriptor file = FileDescriptor::CreateTruncated(path.c_str());
  HashSetWriter writer(file, KeyKind::Sha1, prefixes.size(), HASH_SET_DEFAULT_RATE);
  for (const std::uint64_t prefix : prefixes) writer.Add(prefix);
  writer.Finish();
}

struct HashSetFault {
  const char* what;
  // Whether opening the file finds it; otherwise the lookup of kDamagedWord does.
  bool at_open;
  void (*apply)(Bytes& bytes, std::uint64_t page);  // `page`: kDamagedWord's
};

namespace hash_set_faults {

inline std::uint8_t* Page(Bytes& b, std::uint64_t page) {
  return b.data() + HashSetHeader::PageOffset(page);
}
inline void Store(Bytes& b, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline std::uint64_t Load(const Bytes& b, std::size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | b[at + i];
  return value;
}
// The header's checksum made to fit its bytes again, as a forger would.
inline void Reseal(Bytes& b) { Store(b, 60, crc32(b.data(), 60), 4); }
// The index of the file (one part: it has fewer pages than a part holds).
inline std::size_t IndexAt(const Bytes& b) { return HashSetHeader::PageOffset(Load(b, 36)); }
inline std::size_t IndexKeys(const Bytes& b) { return static_cast<std::size_t>(Load(b, 36)); }

}  // namespace hash_set_faults

// One entry per fault.
inline const HashSetFault kHashSetFaults[] = {
    // Pages.
    {"page bit flipped", false,
     [](Bytes& b, std::uint64_t p) { b[HashSetHeader::PageOffset(p) + 300] ^= 0x08; }},
    {"page checksum flipped", false,
     [](Bytes& b, std::uint64_t p) { b[HashSetHeader::PageOffset(p) + 4095] ^= 0x40; }},
    {"page swapped with its neighbour", false,
     [](Bytes& b, std::uint64_t p) {
       std::swap_ranges(hash_set_faults::Page(b, p),
                        hash_set_faults::Page(b, p) + HASH_SET_PAGE_SIZE,
                        hash_set_faults::Page(b, p ^ 1));
     }},
    {"page count zero, checksum made to fit", false,
     [](Bytes& b, std::uint64_t p) {
       hash_set_faults::Page(b, p)[0] = hash_set_faults::Page(b, p)[1] = 0;
       SealPage(hash_set_faults::Page(b, p), p);
     }},
    // Header and index.
    {"header bit flipped", true, [](Bytes& b, std::uint64_t) { b[21] ^= 0x01; }},
    {"2^60 entries", true,
     [](Bytes& b, std::uint64_t) {
       hash_set_faults::Store(b, 12, std::uint64_t{1} << 60, 8);
       hash_set_faults::Reseal(b);
     }},
    {"fingerprint range below the entries", true,
     [](Bytes& b, std::uint64_t) {
       hash_set_faults::Store(b, 20, hash_set_faults::Load(b, 12) - 1, 8);
       hash_set_faults::Reseal(b);
     }},
    {"target rate 0.5", true,
     [](Bytes& b, std::uint64_t) {
       hash_set_faults::Store(b, 28, std::bit_cast<std::uint64_t>(0.5), 8);
       hash_set_faults::Reseal(b);
     }},
    {"minimum count 0", true,
     [](Bytes& b, std::uint64_t) {
       hash_set_faults::Store(b, 44, 0, 8);
       hash_set_faults::Reseal(b);
     }},
    {"reserved byte 11 set", true,
     [](Bytes& b, std::uint64_t) {
       b[11] = 1;
       hash_set_faults::Reseal(b);
     }},
    {"index reach's byte 57 set, beyond the pages", true,
     [](Bytes& b, std::uint64_t) {
       b[57] = 1;
       hash_set_faults::Reseal(b);
     }},
    {"header page not zero after the header", true, [](Bytes& b, std::uint64_t) { b[100] = 1; }},
    {"one page more than the file holds", true,
     [](Bytes& b, std::uint64_t) {
       hash_set_faults::Store(b, 36, hash_set_faults::Load(b, 36) + 1, 8);
       hash_set_faults::Reseal(b);
     }},
    // The index part that a lookup reads.
    {"index key flipped", false,
     [](Bytes& b, std::uint64_t p) { b[hash_set_faults::IndexAt(b) + 4 * p + 1] ^= 0x01; }},
    {"index checksum flipped", false, [](Bytes& b, std::uint64_t) { b[b.size() - 2] ^= 0x01; }},
    {"index keys swapped, checksum made to fit", false,
     [](Bytes& b, std::uint64_t p) {
       std::uint8_t* keys = b.data() + hash_set_faults::IndexAt(b);
       std::swap_ranges(keys + 4 * p, keys + 4 * p + 4, keys + 4 * (p ^ 1));
       SealIndexPart(keys, hash_set_faults::IndexKeys(b), 0);
     }},
};

// The test vector in an earlier version, with its index under one
// checksum: the SHA-1 keys of "password", "123456" and "qwerty" in one page,
// which in version 3.00 carries no checksum.
inline void WriteEarlierVersionFilter(const std::string& path,
                                      std::uint16_t version = HASH_SET_VERSION_UNCHECKED) {
  constexpr const char* kHeader =
      "626c6f6f6d0003010c140000030000000000000071383900000000008dedb5a0"
      "f7c6b03e0100000000000000010000000000000046ac2fc400000000";
  constexpr std::uint8_t kPage[] = {0x03, 0, 0, 0, 0xb0, 0xad, 0x74, 0xfe, 0x3a, 0xb3};
  constexpr std::uint8_t kPageChecksum[] = {0xae, 0xee, 0xfd, 0xe7};
  constexpr std::uint8_t kIndex[] = {0x25, 0x7d, 0x14, 0x00};
  Bytes bytes(2 * HASH_SET_PAGE_SIZE + sizeof kIndex, 0);
  for (std::size_t i = 0; i < HASH_SET_HEADER_SIZE - 4; ++i)
    bytes[i] = static_cast<std::uint8_t>(std::stoi(std::string(kHeader + 2 * i, 2), nullptr, 16));
  hash_set_faults::Store(bytes, 5, version, 2);
  hash_set_faults::Reseal(bytes);
  std::copy(std::begin(kPage), std::end(kPage), bytes.begin() + HASH_SET_PAGE_SIZE);
  if (version != HASH_SET_VERSION_UNCHECKED)
    std::copy(std::begin(kPageChecksum), std::end(kPageChecksum),
              bytes.begin() + 2 * HASH_SET_PAGE_SIZE - sizeof kPageChecksum);
  std::copy(std::begin(kIndex), std::end(kIndex), bytes.begin() + 2 * HASH_SET_PAGE_SIZE);
  WriteFile(path, bytes);
}

// The filter at `path` made anew and given `fault`.
inline void WriteFaultyFilter(const std::string& path, const HashSetFault& fault) {
  WriteFilterOfManyPages(path);
  const std::int64_t page =
      HashSetFilter(path.c_str()).PageOf(PasswordKeyPrefix(KeyKind::Sha1, kDamagedWord));
  Bytes bytes = ReadFile(path);
  fault.apply(bytes, static_cast<std::uint64_t>(page < 0 ? 0 : page));
  WriteFile(path, bytes);
}
