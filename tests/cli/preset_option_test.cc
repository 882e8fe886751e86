// tarvok-cli --preset: the settings of a preset from the window's settings
// file, the options given over them, and the errors of a name or a section
// that cannot be used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/helpers/files.h"
#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"

namespace {

const std::string kCli = std::string(PROGRAMS_BINARY_DIR) + "/cli/tarvok-cli";

// Thirteen passwords of 17 numerals without 0, or an @.
constexpr char kDigits[] =
    "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\PIN pad]\n"
    "\"Algorithm\"=dword:00000000\n\"NumOfPass\"=dword:0000000d\n"
    "\"MinPassLen\"=dword:00000011\n\"MaxPassLen\"=dword:00000011\n"
    "\"SmallLetters\"=dword:00000000\n\"CapitalLetters\"=dword:00000000\n"
    "\"Numerals\"=dword:00000001\n\"SpecialSymbols\"=dword:00000000\n"
    "\"Exclude\"=\"0\"\n\"Include\"=\"@\"\n\"CalcQuality\"=dword:00000000\n";

constexpr char kBroken[] =
    "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\Broken]\n"
    "\"NumOfPass\"=dword:00000000\n";

class PresetOption : public testing::Test {
 protected:
  void SetUp() override {
    WriteText(dir, "config/tarvok/registry.reg",
              std::string("Windows Registry Editor Version 5.00\n\n") + kDigits + "\n" + kBroken);
  }
  ProgramRun Run(std::vector<std::string> args) const {
    return RunProgram(kCli, args, {"XDG_CONFIG_HOME=" + dir.File("config")});
  }
  // The password column of tab-separated records.
  static std::vector<std::string> Passwords(const std::string& tsv) {
    std::vector<std::string> passwords;
    std::size_t start = 0;
    for (std::size_t end; (end = tsv.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = tsv.substr(start, end - start);
      const std::size_t tab = line.find('\t');
      passwords.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    return passwords;
  }
  TempDir dir;
};

TEST_F(PresetOption, MakesPasswordsWithThePresetsSettings) {
  const ProgramRun run = Run({"--preset", "pin PAD", "--tsv"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> passwords = Passwords(run.out);
  ASSERT_EQ(passwords.size(), 13u);
  for (const std::string& password : passwords) {
    EXPECT_EQ(password.size(), 17u) << password;
    EXPECT_EQ(password.find_first_not_of("123456789@"), std::string::npos) << password;
  }
  // The damaged section is named, and did not stop the run.
  EXPECT_NE(run.err.find("preset \"Broken\" skipped"), std::string::npos) << run.err;
}

TEST_F(PresetOption, OptionsGivenOverrideThePreset) {
  const ProgramRun run = Run({"-p", "PIN pad", "--count", "2", "-M", "20", "--tsv"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> passwords = Passwords(run.out);
  ASSERT_EQ(passwords.size(), 2u);
  for (const std::string& password : passwords) {
    EXPECT_GE(password.size(), 17u);
    EXPECT_LE(password.size(), 20u);
    EXPECT_EQ(password.find_first_not_of("123456789@"), std::string::npos) << password;
  }
}

TEST_F(PresetOption, AnUnknownOrDamagedPresetIsABadCommandLine) {
  for (const char* name : {"Nope", "Broken"}) {
    const ProgramRun run = Run({"--preset", name});
    EXPECT_EQ(run.exit_code, 2) << name;
    EXPECT_NE(run.err.find("there is no preset named '" + std::string(name) + "'"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
