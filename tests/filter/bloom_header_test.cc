/*
 * Checks how CBloomHeader reads, recognizes and writes the start of a filter file, and how Layout
 * turns its fields into a BloomLayout. Reading and recognizing are separate steps: Read accepts a
 * file of any length, Recognize then tells the format from the signature, and Layout judges
 * version and hash count. Expected bytes come from OwnHeader and CompatibleHeader.
 */
#include "common/filter/bloom_header.h"

#include "common/filter/bloom_error.h"
#include "common/platform/file_descriptor.h"
#include "tests/filter/filter_bytes.h"

#include <gtest/gtest.h>

namespace {

// The temporary descriptor lives until Read returns, so the header handed back holds nothing but
// what was read.
CBloomHeader ReadHeader(const std::string& path) {
  CBloomHeader header;
  header.Read(FileDescriptor::OpenExisting(path.c_str(), FileDescriptor::Access::ReadOnly));
  return header;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Signatures are case-sensitive and must be complete: seven of the eight bytes of BRNBF101 are not
// enough. A file that starts with the own signature counts as own even if the compatible one
// follows.
TEST(BloomHeader, RecognizesSignaturesOwnFirst) {
  TempDir dir;
  const struct {
    Bytes bytes;
    int format;
  } cases[] = {
      {OwnHeader(BLOOM_VERSION, 959, 7), BLOOM_FORMAT_OWN},
      {CompatibleHeader(2900), BLOOM_FORMAT_COMPATIBLE},
      {Text("bloomBRNBF101"), BLOOM_FORMAT_OWN},
      {Text("BRNBF101"), BLOOM_FORMAT_COMPATIBLE},  // 8 bytes: m reads as 0
      {Text("bloom"), BLOOM_FORMAT_OWN},
      {Text("Bloom"), BLOOM_FORMAT_UNKNOWN},
      {Text("BLOOM"), BLOOM_FORMAT_UNKNOWN},
      {Text("brnbf101"), BLOOM_FORMAT_UNKNOWN},
      {Text("BRNBF102"), BLOOM_FORMAT_UNKNOWN},
      {Text("BRNBF10"), BLOOM_FORMAT_UNKNOWN},
      {Text("bloo"), BLOOM_FORMAT_UNKNOWN},
      {Bytes{}, BLOOM_FORMAT_UNKNOWN},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File("header");
    WriteFile(path, c.bytes);
    const CBloomHeader header = ReadHeader(path);
    EXPECT_EQ(header.Recognize(), c.format) << std::string(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(header.IsCompatible(), c.format == BLOOM_FORMAT_COMPATIBLE);
  }
}

// A short file must not complete a signature with bytes of an earlier header.
TEST(BloomHeader, ShortFileReadsAsZeroes) {
  TempDir dir;
  WriteFile(dir.File("full"), OwnHeader(BLOOM_VERSION, 959, 7));
  WriteFile(dir.File("short"), Text("bl"));
  CBloomHeader header;
  header.Read(
      FileDescriptor::OpenExisting(dir.File("full").c_str(), FileDescriptor::Access::ReadOnly));
  // The same object is read again: if bytes 2 to 4 of the full header stayed behind, "bl" would
  // grow back into "bloom", and the bit count would still be 959.
  header.Read(
      FileDescriptor::OpenExisting(dir.File("short").c_str(), FileDescriptor::Access::ReadOnly));
  EXPECT_EQ(header.Recognize(), BLOOM_FORMAT_UNKNOWN);
  EXPECT_EQ(header.BitCount(), 0u);
}

TEST(BloomHeader, WriteTruncatesToTheHeader) {
  TempDir dir;
  const std::string path = dir.File("filter");
  for (bool compatible : {false, true}) {
    // Longer than either header and filled with 0xFF, so any byte not overwritten or cut off shows
    // in the comparison.
    WriteFile(path, Bytes(500, 0xFF));
    CBloomHeader header;
    header.SetMode(compatible);
    // The compatible header stores neither version nor hash count, so they are set for the own
    // format alone.
    if (!compatible) {
      header.SetVersion(BLOOM_VERSION);
      header.SetHashCount(BLOOM_HASH_COUNT);
    }
    header.SetBitCount(959);
    header.Write(FileDescriptor::OpenExisting(path.c_str(), FileDescriptor::Access::ReadWrite));
    EXPECT_EQ(ReadFile(path),
              compatible ? CompatibleHeader(959) : OwnHeader(BLOOM_VERSION, 959, 7));
  }
}

// The current version allows up to 8 hash functions and version 1.1 up to 5, as many 32-bit words
// as a 20-byte SHA-1 digest holds. Rows that expect an error leave out the layout fields, which
// are then not compared.
TEST(BloomHeader, LayoutOfEachVersionAndHashCount) {
  constexpr int kOk = 0;
  const struct {
    std::uint16_t version;
    std::uint8_t hashes;
    int code;  // kOk or the bloom error expected
    bool sha1 = false;
    std::uint32_t offset = 0;
  } cases[] = {
      {BLOOM_VERSION, 7, kOk, false, 29},
      {BLOOM_VERSION, 0, kOk, false, 29},
      {BLOOM_VERSION, 8, kOk, false, 29},
      {BLOOM_VERSION, 9, BLOOM_HASH_DIGESTSIZE},
      {BLOOM_VERSION, 255, BLOOM_HASH_DIGESTSIZE},
      {BLOOM_VERSION_1_1, 5, kOk, true, 12},
      {BLOOM_VERSION_1_1, 6, BLOOM_COMPATIBLE_DIGESTSIZE},
      {0x0300, 7, BLOOM_UNSUPPORTED_VERSION},
      {0x0002, 7, BLOOM_UNSUPPORTED_VERSION},
      {0x0000, 7, BLOOM_UNSUPPORTED_VERSION},
  };
  for (const auto& c : cases) {
    CBloomHeader header;
    header.SetMode(false);
    header.SetVersion(c.version);
    header.SetHashCount(c.hashes);
    // The cast to int prints the hash count as a number; a uint8_t would go out as a character.
    SCOPED_TRACE(testing::Message()
                 << std::hex << "version " << c.version << " k " << std::dec << int{c.hashes});
    if (c.code != kOk) {
      try {
        header.Layout();
        ADD_FAILURE() << "accepted";
      } catch (const bloom_exception& error) {
        EXPECT_EQ(error.code(), c.code);
      }
      continue;
    }
    const BloomLayout layout = header.Layout();
    EXPECT_EQ(layout.sha1, c.sha1);
    EXPECT_EQ(layout.hash_count, c.hashes);
    EXPECT_EQ(layout.data_offset, c.offset);
    EXPECT_EQ(layout.read_only, c.version == BLOOM_VERSION_1_1);
  }

  // Mode alone decides here, with no version or hash count set. The result matches version 1.1
  // except that it can be written.
  CBloomHeader compatible;
  compatible.SetMode(true);
  const BloomLayout layout = compatible.Layout();
  EXPECT_TRUE(layout.sha1);
  EXPECT_EQ(layout.hash_count, 5u);
  EXPECT_EQ(layout.data_offset, 12u);
  EXPECT_FALSE(layout.read_only);
}

}  // namespace
