// CModuleVersion reads the version values that a program embeds in its own
// binary at build time (see support/version_blob.h and cmake/Version.cmake):
// the fixed numbers, read straight from the object, and named string values.
// version_text() makes the "<trademark> <file version>" banner from them.
#pragma once

#include "common/support/version_blob.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CModuleVersion : public FixedFileInfo {
 public:
  CModuleVersion();
  virtual ~CModuleVersion();
  CModuleVersion(const CModuleVersion&) = delete;
  CModuleVersion& operator=(const CModuleVersion&) = delete;

  // Loads the values of the program file at `module_name` (null: the running
  // program). True when they were found and carry the signature 0xFEEF04BD;
  // false for a file without them, a missing, foreign or damaged file.
  bool LoadVersionInfo(const char* module_name);

  // True, with a pointer to the value's text (valid while this object lives),
  // when the string value `name` exists; false otherwise, also when nothing
  // is loaded. `value_out` is untouched on false.
  bool QueryValue(const char* name, const char** value_out) const;

  // The translation of the string values: language 0 and code page 1252
  // unless the loaded values name one.
  std::uint16_t m_language = 0;
  std::uint16_t m_codePage = 1252;

 private:
  // An owned copy of all the loaded values; null when nothing is loaded.
  std::unique_ptr<unsigned char[]> m_versionData;
  std::size_t m_versionSize = 0;
};

// "LegalTradeMarks", a blank, "FileVersion"; a missing value counts as empty.
std::string version_text(const CModuleVersion& version);
