#include "common/filter/bloom_header.h"

#include "common/filter/bloom_error.h"
#include "common/filter/digest.h"
#include "common/platform/file_descriptor.h"

#include <cstring>

namespace {

constexpr char kOwnSignature[] = "bloom";            // 5 bytes on disk
constexpr char kCompatibleSignature[] = "BRNBF101";  // 8 bytes on disk
constexpr std::size_t kOwnSignatureSize = sizeof kOwnSignature - 1;
constexpr std::size_t kCompatibleSignatureSize = sizeof kCompatibleSignature - 1;

constexpr std::size_t kVersionOffset = 5;
constexpr std::size_t kOwnBitCountOffset = 7;
constexpr std::size_t kCompatibleBitCountOffset = 8;
constexpr std::size_t kHashCountOffset = 12;

std::uint32_t Load32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Store32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

CBloomHeader::CBloomHeader() : m_header{}, m_compatible(0) {}

CBloomHeader::~CBloomHeader() = default;

void CBloomHeader::SetOwnSignature() {
  std::memset(m_header, 0, sizeof m_header);
  std::memcpy(m_header, kOwnSignature, kOwnSignatureSize);
}

void CBloomHeader::SetCompatibleSignature() {
  std::memcpy(m_header, kCompatibleSignature, kCompatibleSignatureSize);
  Store32(m_header + kCompatibleBitCountOffset, 0);
}

void CBloomHeader::SetMode(bool compatible) {
  m_compatible = compatible ? 1 : 0;
  if (compatible)
    SetCompatibleSignature();
  else
    SetOwnSignature();
}

int CBloomHeader::Recognize() const {
  if (std::memcmp(m_header, kOwnSignature, kOwnSignatureSize) == 0) return BLOOM_FORMAT_OWN;
  if (std::memcmp(m_header, kCompatibleSignature, kCompatibleSignatureSize) == 0)
    return BLOOM_FORMAT_COMPATIBLE;
  return BLOOM_FORMAT_UNKNOWN;
}

void CBloomHeader::Read(const FileDescriptor& file) {
  // Zero first and take the mode from the bytes read, so that nothing left
  // over from an earlier header (a signature's tail, the mode) is mistaken
  // for this file's.
  std::memset(m_header, 0, sizeof m_header);
  file.ReadAt(m_header, sizeof m_header, 0);
  m_compatible = Recognize() == BLOOM_FORMAT_COMPATIBLE ? 1 : 0;
}

void CBloomHeader::Write(const FileDescriptor& file) const {
  file.Truncate(0);
  file.WriteAt(m_header, IsCompatible() ? COMPATIBLE_HEADER_SIZE : BLOOM_HEADER_SIZE, 0);
}

BloomLayout CBloomHeader::Layout() const {
  constexpr std::uint32_t kSha256Words = HASH_DIGESTSIZE / 4;
  constexpr std::uint32_t kSha1Words = COMPATIBLE_DIGESTSIZE / 4;
  if (IsCompatible()) return {true, COMPATIBLE_HASH_COUNT, COMPATIBLE_HEADER_SIZE, false};
  const std::uint32_t k = HashCount();
  switch (Version()) {
    case BLOOM_VERSION:
      if (k > kSha256Words) throw bloom_exception(BLOOM_HASH_DIGESTSIZE);
      return {false, k, BLOOM_HEADER_SIZE, false};
    case BLOOM_VERSION_1_1:
      if (k > kSha1Words) throw bloom_exception(BLOOM_COMPATIBLE_DIGESTSIZE);
      return {true, k, COMPATIBLE_HEADER_SIZE, true};
    default:
      throw bloom_exception(BLOOM_UNSUPPORTED_VERSION);
  }
}

std::uint16_t CBloomHeader::Version() const {
  return static_cast<std::uint16_t>(m_header[kVersionOffset] | m_header[kVersionOffset + 1] << 8);
}

void CBloomHeader::SetVersion(std::uint16_t version) {
  m_header[kVersionOffset] = static_cast<std::uint8_t>(version);
  m_header[kVersionOffset + 1] = static_cast<std::uint8_t>(version >> 8);
}

std::uint32_t CBloomHeader::BitCount() const {
  return Load32(m_header + (IsCompatible() ? kCompatibleBitCountOffset : kOwnBitCountOffset));
}

void CBloomHeader::SetBitCount(std::uint32_t bits) {
  Store32(m_header + (IsCompatible() ? kCompatibleBitCountOffset : kOwnBitCountOffset), bits);
}

std::uint32_t CBloomHeader::HashCount() const {
  return IsCompatible() ? COMPATIBLE_HASH_COUNT : m_header[kHashCountOffset];
}

void CBloomHeader::SetHashCount(std::uint8_t count) { m_header[kHashCountOffset] = count; }
