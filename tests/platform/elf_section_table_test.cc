#include "common/platform/elf_section.h"
#include "common/platform/loaded_module.h"
#include "common/platform/program_path.h"

#include "tests/helpers/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

void FunctionOfThisProgram() {}

// The program's own code lies in an allocated section of its file, found
// through the module that holds it and that module's load bias.
TEST(ElfSectionTable, PlacesTheProgramsCodeInAnAllocatedSection) {
  EXPECT_EQ(ProgramPath(), std::filesystem::canonical(kRunningProgramFile).string());

  const auto address = reinterpret_cast<std::uintptr_t>(&FunctionOfThisProgram);
  const std::optional<LoadedModule> module = FindLoadedModule(address);
  ASSERT_TRUE(module);
  EXPECT_EQ(module->path, ProgramPath());

  const std::vector<ElfSectionEntry> sections = ReadElfSectionTable(module->path.c_str());
  ASSERT_GT(sections.size(), 1u);
  const std::uintptr_t relative = address - module->load_bias;
  EXPECT_TRUE(
      std::any_of(sections.begin() + 1, sections.end(), [&](const ElfSectionEntry& section) {
        return section.allocated && relative >= section.address &&
               relative - section.address < section.size;
      }));

  int on_the_stack = 0;
  EXPECT_FALSE(FindLoadedModule(reinterpret_cast<std::uintptr_t>(&on_the_stack)));
}

// A file whose table is missing or cut short has no sections, never a read
// out of bounds; a whole copy has the same table as the program.
TEST(ElfSectionTable, DamagedFilesHaveNoTable) {
  TempDir dir;
  const Bytes self = ReadFile(kRunningProgramFile);
  const std::vector<ElfSectionEntry> table = ReadElfSectionTable(kRunningProgramFile);
  ASSERT_FALSE(table.empty());

  const std::string path = dir.File("module");
  WriteFile(path, self);
  EXPECT_EQ(ReadElfSectionTable(path.c_str()).size(), table.size());

  for (std::size_t length : {std::size_t{0}, std::size_t{16}, self.size() - 1}) {
    WriteFile(path, Bytes(self.begin(), self.begin() + static_cast<std::ptrdiff_t>(length)));
    EXPECT_TRUE(ReadElfSectionTable(path.c_str()).empty()) << "cut to " << length;
  }
  EXPECT_TRUE(ReadElfSectionTable(dir.File("missing").c_str()).empty());
}

}  // namespace
