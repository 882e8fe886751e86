// CBloomHeader: the header of a filter file, kept as the raw bytes of the
// file, with the reading, recognising and writing of both formats.
//
// Own format (version 2.0, the only one written; 29 bytes, little-endian):
//   0 "bloom" | 5 version u16 | 7 bit count m u32 | 11 zero | 12 hash count k u8 | 13 16 zero bytes
// Own format version 1.1 (read only): the same fields, bit array from offset 12.
// Compatible format (12 bytes): 0 "BRNBF101" | 8 bit count m u32; k is always 5.
// The bit array of m / 8 + 1 bytes follows the header; nothing follows it.
#pragma once

#include <cstddef>
#include <cstdint>

class FileDescriptor;

inline constexpr std::size_t BLOOM_HEADER_SIZE = 29;
inline constexpr std::size_t COMPATIBLE_HEADER_SIZE = 12;
inline constexpr std::uint16_t BLOOM_VERSION = 0x0200;      // own format written
inline constexpr std::uint16_t BLOOM_VERSION_1_1 = 0x0101;  // own format, read only
inline constexpr std::uint8_t BLOOM_HASH_COUNT = 7;         // k of new own filters
inline constexpr std::uint8_t COMPATIBLE_HASH_COUNT = 5;

// Results of CBloomHeader::Recognize.
enum bloom_format : int {
  BLOOM_FORMAT_UNKNOWN = 0,
  BLOOM_FORMAT_COMPATIBLE = 1,
  BLOOM_FORMAT_OWN = 2
};

// What the engine derives from a header.
struct BloomLayout {
  bool sha1;                  // SHA-1 and the compatible sizing rule; else SHA-256 and the own rule
  std::uint32_t hash_count;   // k, never more than the digest's 32-bit words
  std::uint32_t data_offset;  // file offset of the bit array
  bool read_only;             // own version 1.1: its hash count byte is also the array's first byte
};

class CBloomHeader {
 public:
  // All bytes zero, own mode.
  CBloomHeader();
  virtual ~CBloomHeader();

  // Clears all 29 bytes and writes "bloom".
  void SetOwnSignature();
  // Writes "BRNBF101" and a bit count of 0; the other bytes stay as they are.
  void SetCompatibleSignature();
  // Stores the mode and writes its signature; version and hash count are the caller's.
  void SetMode(bool compatible);

  // BLOOM_FORMAT_OWN when the bytes start with "bloom", else
  // BLOOM_FORMAT_COMPATIBLE for "BRNBF101", else BLOOM_FORMAT_UNKNOWN.
  int Recognize() const;

  // Reads up to 29 bytes from the start of the file; bytes past the end of a
  // shorter file read as zero. The mode becomes compatible when the bytes carry
  // the compatible signature (and not the own one), else own. SystemError on
  // failure.
  void Read(const FileDescriptor& file);
  // Truncates the file to length 0 and writes the 12 (compatible) or 29 (own)
  // header bytes: the bit array on disk is discarded. SystemError on failure.
  void Write(const FileDescriptor& file) const;

  // Throws bloom_exception: code 6 for an own version other than 2.0 and 1.1,
  // code 10 (SHA-256) or 9 (SHA-1) for a hash count beyond the digest's words.
  BloomLayout Layout() const;

  bool IsCompatible() const { return m_compatible != 0; }
  // The own-format version word (bytes 5 and 6); meaningless in compatible mode.
  std::uint16_t Version() const;
  void SetVersion(std::uint16_t version);
  // m: at offset 8 in compatible mode, 7 in own mode.
  std::uint32_t BitCount() const;
  void SetBitCount(std::uint32_t bits);
  // k: 5 in compatible mode, else the byte at offset 12.
  std::uint32_t HashCount() const;
  void SetHashCount(std::uint8_t count);

  const std::uint8_t* Raw() const { return m_header; }

 private:
  std::uint8_t m_header[BLOOM_HEADER_SIZE];
  std::int32_t m_compatible;
};
