// The built pam_tarvok.so as a set-user-id program loads it: nothing but the
// PAM entry points exported (no C++ runtime, no code of ours), relocations
// read-only and bound at start, the stack protected, and no library needed
// but libpam and the C library's: a password change loads it afresh, so the
// C++ runtime and the digests are linked into it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/helpers/program_run.h"

namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

std::string ReadElf(const std::string& what) {
  const ProgramRun run = RunProgram("/usr/bin/readelf", {what, "--wide", PAM_MODULE});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return run.out;
}

// The dynamic symbols, as "UND name" for those the module takes from others
// and "DEF name" for those it offers.
std::vector<std::string> DynamicSymbols() {
  std::vector<std::string> symbols;
  std::istringstream table(ReadElf("--dyn-syms"));
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string number, value, size, type, bind, visibility, index, name;
    if (!(fields >> number >> value >> size >> type >> bind >> visibility >> index >> name))
      continue;
    if (!number.ends_with(':') || number == "Num:") continue;
    symbols.push_back((index == "UND" ? "UND " : "DEF ") + name.substr(0, name.find('@')));
  }
  return symbols;
}

TEST(ModuleBinary, ExportsThePamEntryPointsAlone) {
  std::vector<std::string> defined;
  for (const std::string& symbol : DynamicSymbols())
    if (symbol.starts_with("DEF ")) defined.push_back(symbol.substr(4));
  EXPECT_THAT(defined, UnorderedElementsAre("pam_sm_authenticate", "pam_sm_setcred",
                                            "pam_sm_acct_mgmt", "pam_sm_open_session",
                                            "pam_sm_close_session", "pam_sm_chauthtok"));
}

TEST(ModuleBinary, IsHardenedAndNeedsOnlyLibpamAndTheCLibrary) {
  const std::string dynamic = ReadElf("--dynamic");
  EXPECT_THAT(dynamic, HasSubstr("(FLAGS)              BIND_NOW"));
  EXPECT_THAT(dynamic, HasSubstr("Flags: NOW"));
  EXPECT_THAT(ReadElf("--program-headers"), HasSubstr("GNU_RELRO"));
  EXPECT_THAT(DynamicSymbols(), Contains("UND __stack_chk_fail"));

  std::vector<std::string> needed;
  std::istringstream lines(dynamic);
  for (std::string line; std::getline(lines, line);)
    if (line.find("(NEEDED)") != std::string::npos) needed.push_back(line);
  EXPECT_THAT(needed, Contains(HasSubstr("[libpam.so.0]")));
  // Neither libstdc++, libgcc_s nor libcrypto, nor anything of the desktop;
  // a sanitizer build adds the sanitizers' runtime and the C++ runtime it
  // works with.
#ifndef __SANITIZE_ADDRESS__
  EXPECT_THAT(needed, Each(AnyOf(HasSubstr("[libpam.so.0]"), HasSubstr("[libc.so.6]"),
                                 HasSubstr("[libm.so.6]"), HasSubstr("[ld-linux"))));
#endif
}

}  // namespace
