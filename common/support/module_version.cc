#include "common/support/module_version.h"

#include "common/platform/elf_section.h"
#include "common/platform/program_path.h"

#include <cstring>

namespace {

// Far more than any program's values; a larger section is not ours.
constexpr std::size_t kMaxVersionSize = 64 * 1024;

std::uint32_t Load32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Length of the NUL-terminated text at `at`, or `size` when it runs off the end.
std::size_t TextLength(const unsigned char* data, std::size_t size, std::size_t at) {
  const void* end = std::memchr(data + at, 0, size - at);
  return end == nullptr
             ? size
             : static_cast<std::size_t>(static_cast<const unsigned char*>(end) - (data + at));
}

// True when the name/value list is well formed: pairs of NUL-terminated
// texts, ended by an empty name, all inside the data.
bool StringsWellFormed(const unsigned char* data, std::size_t size) {
  std::size_t at = VERSION_STRINGS_OFFSET;
  while (at < size) {
    const std::size_t name = TextLength(data, size, at);
    if (name == size) return false;
    if (name == 0) return true;
    at += name + 1;
    if (at >= size) return false;
    const std::size_t value = TextLength(data, size, at);
    if (value == size) return false;
    at += value + 1;
  }
  return false;
}

}  // namespace

CModuleVersion::CModuleVersion() : FixedFileInfo{} {}

CModuleVersion::~CModuleVersion() = default;

bool CModuleVersion::LoadVersionInfo(const char* module_name) {
  m_codePage = 1252;
  m_language = 0;
  static_cast<FixedFileInfo&>(*this) = FixedFileInfo{};
  m_versionData.reset();
  m_versionSize = 0;

  auto section = ReadElfSection(module_name != nullptr ? module_name : kRunningProgramFile,
                                VERSION_SECTION_NAME, kMaxVersionSize);
  if (!section || section->size() <= VERSION_STRINGS_OFFSET ||
      !StringsWellFormed(section->data(), section->size()))
    return false;

  m_versionSize = section->size();
  m_versionData = std::make_unique<unsigned char[]>(m_versionSize);
  std::memcpy(m_versionData.get(), section->data(), m_versionSize);

  std::uint32_t words[FIXED_FILE_INFO_SIZE / 4];
  for (std::size_t i = 0; i < std::size(words); ++i) words[i] = Load32(m_versionData.get() + 4 * i);
  static_assert(sizeof words == sizeof(FixedFileInfo));
  std::memcpy(static_cast<FixedFileInfo*>(this), words, sizeof words);

  // A zero translation means the values name none.
  const std::uint32_t translation = Load32(m_versionData.get() + FIXED_FILE_INFO_SIZE);
  if (translation != 0) {
    m_language = static_cast<std::uint16_t>(translation & 0xFFFF);
    m_codePage = static_cast<std::uint16_t>(translation >> 16);
  }
  return dwSignature == VERSION_SIGNATURE;
}

bool CModuleVersion::QueryValue(const char* name, const char** value_out) const {
  if (m_versionData == nullptr) return false;
  const auto* data = m_versionData.get();
  std::size_t at = VERSION_STRINGS_OFFSET;
  // The list was checked when it was loaded: every text ends inside the data.
  while (data[at] != 0) {
    const char* entry = reinterpret_cast<const char*>(data + at);
    const std::size_t nameLength = std::strlen(entry);
    const char* value = entry + nameLength + 1;
    if (std::strcmp(entry, name) == 0) {
      *value_out = value;
      return true;
    }
    at += nameLength + 1 + std::strlen(value) + 1;
  }
  return false;
}

std::string version_text(const CModuleVersion& version) {
  const char* trademark = "";
  const char* fileVersion = "";
  version.QueryValue("LegalTradeMarks", &trademark);
  version.QueryValue("FileVersion", &fileVersion);
  return std::string(trademark) + " " + fileVersion;
}
