// tarvok-cli --preset: the settings of a preset from the window's settings
// file, the options given over them, and the errors of a name or a section
// that cannot be used.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/helpers/files.h"
#include "tests/helpers/hostile_files.h"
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

constexpr char kHeader[] = "Windows Registry Editor Version 5.00\n\n";

// A count of 0 lies outside the 1 to 65536 that the program accepts, so this section is skipped
// when the file is read.
constexpr char kBroken[] =
    "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\Broken]\n"
    "\"NumOfPass\"=dword:00000000\n";

class PresetOption : public testing::Test {
 protected:
  void SetUp() override {
    WriteText(dir, "config/tarvok/registry.reg", std::string(kHeader) + kDigits + "\n" + kBroken);
  }
  std::string StoreFile() const { return dir.File("config/tarvok/registry.reg"); }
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
  // The name differs in case from the section's "PIN pad" and must still match.
  const ProgramRun run = Run({"--preset", "pin PAD", "--tsv"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> passwords = Passwords(run.out);
  // The dword values are hexadecimal: 0000000d is 13 passwords and 00000011 is 17 characters.
  ASSERT_EQ(passwords.size(), 13u);
  for (const std::string& password : passwords) {
    EXPECT_EQ(password.size(), 17u) << password;
    EXPECT_EQ(password.find_first_not_of("123456789@"), std::string::npos) << password;
  }
  // The damaged section is named, and did not stop the run.
  EXPECT_NE(run.err.find("preset \"Broken\" skipped"), std::string::npos) << run.err;
}

TEST_F(PresetOption, OptionsGivenOverrideThePreset) {
  // The count of 2 replaces the preset's 13 and -M raises the maximum to 20, while the minimum of
  // 17 and the character set still come from the preset.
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

// A damaged preset counts as one that does not exist. The run must stop with no output rather than
// make passwords with default settings.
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

// A file the reader must not trust, hang on or crash on: a note on standard
// error, never an abort; the good sections of a damaged file still load.
TEST_F(PresetOption, DamagedAndHostileFilesGiveANoteAndNoAbort) {
  namespace fs = std::filesystem;
  const std::string store = StoreFile();
  const std::string other = store + ".other";
  int fifo_writer = -1;
  struct Case {
    const char* what;
    std::function<void()> make;
    int exit_code;     // of --preset "PIN pad"
    const char* note;  // a part of standard error
    bool needs_root;
  };
  const Case kCases[] = {
      {"a bad line between sections",
       [&] {
         WriteText(dir, "config/tarvok/registry.reg",
                   std::string(kHeader) + kBroken + "a line of nothing\n" + kDigits);
       },
       0, "line 5 is not in the settings syntax", false},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", store); }, 2,
       "is not a regular file", false},
      {"a FIFO with a writer",
       [&] {
         ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
         fifo_writer = ::open(store.c_str(), O_RDWR | O_NONBLOCK);
         ASSERT_GE(fifo_writer, 0);
         ASSERT_EQ(::write(fifo_writer, "[x]\n", 4), 4);
       },
       2, "is not a regular file", false},
      {"over 64 MiB", [&] { MakeSparseFile(store, (std::uintmax_t{64} << 20) + 1); }, 2,
       "holds more than 64 MiB", false},
      {"a folder", [&] { fs::create_directory(store); }, 2, "cannot be read", false},
      {"a link to a file of another user",
       [&] {
         fs::rename(store, other);
         GiveToOtherUser(other);
         fs::create_symlink(other, store);
       },
       2, "is a link of user root to a file of user 4242", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && !RunningAsRoot()) continue;
    fs::remove_all(store);
    fs::remove(other);
    WriteText(dir, "config/tarvok/registry.reg", std::string(kHeader) + kDigits);
    if (c.exit_code != 0 && !c.needs_root) fs::remove(store);
    c.make();
    const ProgramRun run = Run({"--preset", "PIN pad", "--tsv"});
    if (fifo_writer >= 0) ::close(fifo_writer);
    fifo_writer = -1;
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
    if (c.exit_code == 0) EXPECT_EQ(Passwords(run.out).size(), 13u);
  }
}

// Names from the file and from the command line reach the terminal with
// their control characters escaped.
TEST_F(PresetOption, PresetNamesAreEscapedOnTheTerminal) {
  WriteText(
      dir, "config/tarvok/registry.reg",
      std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\red\x1B[31m]\n");
  const ProgramRun run = Run({"--preset", "new\nline\x07"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("preset \"red\\x1B[31m\" skipped"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("there is no preset named 'new\\nline\\x07'"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
  EXPECT_EQ(run.err.find('\x07'), std::string::npos);
}

// Ten thousand presets load at once: the sections are indexed once, so the
// work grows with the file, not with its square (this took over a minute).
TEST_F(PresetOption, TenThousandPresetsLoad) {
  std::string text = kHeader;
  for (int i = 0; i < 10000; ++i) {
    text += "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\Preset " + std::to_string(i) +
            "]\n\"NumOfPass\"=dword:00000002\n\"MinPassLen\"=dword:0000000c\n"
            "\"MaxPassLen\"=dword:0000000c\n\"CalcQuality\"=dword:00000000\n\n";
  }
  WriteText(dir, "config/tarvok/registry.reg", text);
  const ProgramRun run = Run({"--preset", "preset 9999", "--tsv"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> passwords = Passwords(run.out);
  ASSERT_EQ(passwords.size(), 2u);
  EXPECT_EQ(passwords[0].size(), 12u);
}

}  // namespace
