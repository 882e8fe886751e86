#include "common/support/module_version.h"

#include "tests/helpers/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <stdexcept>

namespace {

const char* Value(const CModuleVersion& version, const char* name) {
  const char* value = nullptr;
  return version.QueryValue(name, &value) ? value : "(missing)";
}

// Where this program's version values start in its file. The section comes
// before any debug information that may hold another copy of the bytes.
std::size_t VersionBlobOffset(const Bytes& program) {
  const Bytes signature = {0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00};
  const std::string firstName = "LegalTradeMarks";
  for (auto at = program.begin();; ++at) {
    at = std::search(at, program.end(), signature.begin(), signature.end());
    if (at == program.end()) throw std::runtime_error("no version values in this program");
    if (program.end() - at >
            static_cast<std::ptrdiff_t>(VERSION_STRINGS_OFFSET + firstName.size()) &&
        std::equal(firstName.begin(), firstName.end(), at + VERSION_STRINGS_OFFSET))
      return static_cast<std::size_t>(at - program.begin());
  }
}

// This test program embeds its own values, as every program does.
TEST(ModuleVersion, ReadsTheValuesOfTheRunningProgram) {
  CModuleVersion version;
  ASSERT_TRUE(version.LoadVersionInfo(nullptr));
  EXPECT_EQ(version.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(version.dwFileVersionMS, 0x00020000u);  // 2.0
  EXPECT_EQ(version.dwFileVersionLS, 0x00000000u);  // .0
  EXPECT_EQ(version.m_language, 0x0409);
  EXPECT_EQ(version.m_codePage, 65001);
  EXPECT_STREQ(Value(version, "LegalTradeMarks"), "tarvok-test");
  EXPECT_STREQ(Value(version, "FileVersion"), "2.0.0");
  EXPECT_STREQ(Value(version, "LegalCopyright"), "Copyright (C) 2026 The tarvok authors");
  EXPECT_STREQ(Value(version, "ProductName"), "Tarvok 2.0");
  EXPECT_STREQ(Value(version, "Comments"), "(missing)");
  EXPECT_EQ(version_text(version), "tarvok-test 2.0.0");

  CModuleVersion byPath;
  EXPECT_TRUE(byPath.LoadVersionInfo("/proc/self/exe"));
  EXPECT_EQ(version_text(byPath), "tarvok-test 2.0.0");
}

TEST(ModuleVersion, NothingLoadedAnswersNothing) {
  CModuleVersion version;
  const char* untouched = "untouched";
  EXPECT_FALSE(version.QueryValue("FileVersion", &untouched));
  EXPECT_STREQ(untouched, "untouched");
  EXPECT_EQ(version_text(version), " ");
  EXPECT_EQ(version.m_codePage, 1252);
  EXPECT_EQ(version.m_language, 0);
}

// Values that name no translation are read with language 0 and code page 1252.
TEST(ModuleVersion, ValuesWithoutTranslation) {
  TempDir dir;
  Bytes program = ReadFile("/proc/self/exe");
  const std::size_t translation = VersionBlobOffset(program) + FIXED_FILE_INFO_SIZE;
  std::fill(program.begin() + translation, program.begin() + translation + 4, 0);
  WriteFile(dir.File("program"), program);
  CModuleVersion version;
  ASSERT_TRUE(version.LoadVersionInfo(dir.File("program").c_str()));
  EXPECT_EQ(version.m_language, 0);
  EXPECT_EQ(version.m_codePage, 1252);
  EXPECT_EQ(version_text(version), "tarvok-test 2.0.0");
}

// Files without values, foreign files and damaged copies of this program give
// false (and a clean, empty object), never a crash or a read out of bounds.
TEST(ModuleVersion, FilesWithoutValidValuesGiveFalse) {
  TempDir dir;
  const Bytes self = ReadFile("/proc/self/exe");
  ASSERT_GT(self.size(), 4096u);

  std::vector<std::pair<std::string, Bytes>> files = {
      {"empty", {}},
      {"text", Bytes(100, 'x')},
      {"elf magic only", {0x7F, 'E', 'L', 'F', 2, 1, 1}},
  };
  for (std::size_t length :
       {std::size_t{16}, std::size_t{64}, std::size_t{4096}, self.size() / 2, self.size() - 1})
    files.push_back(
        {"cut to " + std::to_string(length), Bytes(self.begin(), self.begin() + length)});

  // The value list loses its final terminators.
  Bytes unterminated = self;
  const auto end = unterminated.begin() + VersionBlobOffset(self) +
                   VersionBlobSize({2, 0, 0, "tarvok-test", "2.0.0",
                                    "Copyright (C) 2026 The tarvok authors", "Tarvok 2.0"});
  ASSERT_EQ(*(end - 1), 0);
  std::fill(end - 2, end, 'X');
  files.push_back({"unterminated values", unterminated});

  // The section header table points past the end of the file.
  Bytes badTable = self;
  std::fill(badTable.begin() + 0x28, badTable.begin() + 0x30, 0xFF);  // e_shoff
  files.push_back({"section table out of bounds", badTable});

  for (const auto& [name, bytes] : files) {
    const std::string path = dir.File("module");
    WriteFile(path, bytes);
    CModuleVersion version;
    EXPECT_FALSE(version.LoadVersionInfo(path.c_str())) << name;
    const char* value = nullptr;
    EXPECT_FALSE(version.QueryValue("FileVersion", &value)) << name;
    EXPECT_EQ(version.dwSignature, 0u) << name;
  }

  CModuleVersion version;
  EXPECT_FALSE(version.LoadVersionInfo(dir.File("missing").c_str()));
  EXPECT_FALSE(version.LoadVersionInfo(dir.File("").c_str()));  // a directory
}

}  // namespace
