// mossel under failures and odd input: a filter that is being written over
// survives every failure byte for byte, queries need no write access, and
// pipes, FIFOs, devices and full disks get sound answers.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/helpers/file_size_limit.h"
#include "tests/helpers/files.h"
#include "tests/mossel/mossel_run.h"

namespace {

namespace fs = std::filesystem;

// The names in the scratch folder, sorted.
std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteDictionary(const TempDir& dir, const std::string& name, int words) {
  std::ofstream dictionary(dir.File(name));
  for (int i = 0; i < words; ++i) dictionary << "word" << i << '\n';
}

// A filter of 120 kB holding "kept": larger than the file-size limit below.
std::string MakeOldFilter(const TempDir& dir) {
  EXPECT_EQ(RunMossel({"-N", "100000", "-f", "{d}/f.bf"}, dir).exit_code, 0);
  EXPECT_EQ(RunMossel({"-W", "kept", "-f", "{d}/f.bf"}, dir).exit_code, 0);
  return ReadText(dir.File("f.bf"));
}

// Every command that writes a whole filter, failing half way because the
// file may not grow beyond 64 kB, as on a full disk. Writing the filter in
// place would have destroyed it.
TEST(MosselSafety, AFailedWriteLeavesTheOldFilterByteForByte) {
  TempDir dir;
  WriteDictionary(dir, "d.txt", 100000);
  const std::string old = MakeOldFilter(dir);
  const Args commands[] = {
      {"-N", "100000", "-f", "{d}/f.bf"},
      {"-N", "100000", "-Om", "-f", "{d}/f.bf"},
      {"-E", "{d}/d.txt", "-q", "-f", "{d}/f.bf"},
      {"-E", "{d}/d.txt", "-q", "-Od", "-f", "{d}/f.bf"},
      {"-W", "x", "-Om", "-f", "{d}/f.bf"},
  };
  for (const Args& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[2]);
    ProgramRun run;
    {
      const FileSizeLimit limit(65536, FileSizeLimit::Beyond::Fails);
      run = RunMossel(command, dir);
    }
    EXPECT_EQ(ReadText(dir.File("f.bf")), old);
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_EQ(run.err, kVersionHeader + "Win32 Error: File too large\n\n");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"d.txt", "f.bf"}));
  }
  // Without the limit every one of them succeeds.
  for (const Args& command : commands) EXPECT_EQ(RunMossel(command, dir).exit_code, 0);
}

// A rewritten filter keeps its file's mode, and a link to it stays a link.
TEST(MosselSafety, ARewrittenFilterKeepsItsModeAndLinks) {
  TempDir dir;
  WriteText(dir, "d.txt", "a\nb\n");
  MakeOldFilter(dir);
  fs::permissions(dir.File("f.bf"), fs::perms(0640));
  fs::create_symlink("f.bf", dir.File("link.bf"));
  for (const Args& command :
       {Args{"-N", "10", "-f", "{d}/link.bf"}, Args{"-E", "{d}/d.txt", "-q", "-f", "{d}/link.bf"},
        Args{"-W", "c", "-Om", "-f", "{d}/link.bf"}}) {
    ASSERT_EQ(RunMossel(command, dir).exit_code, 0) << command[0];
    EXPECT_EQ(fs::status(dir.File("f.bf")).permissions(), fs::perms(0640)) << command[0];
    EXPECT_TRUE(fs::is_symlink(dir.File("link.bf"))) << command[0];
  }
  EXPECT_EQ(RunMossel({"-w", "a", "-w", "c", "-f", "{d}/f.bf"}, dir).out, "a : Found\nc : Found\n");
}

// Runs mossel as a user who may read the scratch folder and its files but
// may write neither the folder nor, unless `files_writable`, its files. Root
// is not stopped by permission bits, so as root mossel runs as the user
// nobody through setpriv.
ProgramRun RunWithoutWriteAccess(const Args& args, const TempDir& dir, bool files_writable) {
  const bool root = geteuid() == 0;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    fs::permissions(entry.path(), files_writable ? fs::perms(0666)
                                  : root         ? fs::perms(0644)
                                                 : fs::perms(0444));
  fs::permissions(dir.Path(), root ? fs::perms(0755) : fs::perms(0555));
  Args in_dir;
  for (const std::string& arg : args) in_dir.push_back(InDir(arg, dir));
  if (root)
    in_dir.insert(in_dir.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", kMossel});
  const ProgramRun run = RunProgram(root ? "/usr/bin/setpriv" : kMossel, in_dir);
  fs::permissions(dir.Path(), fs::perms(0700));
  return run;
}

// Queries of a filter the user may not write work; commands that would
// write it, in place or through a new file in a folder the user may not
// write, are refused and change nothing.
TEST(MosselSafety, WithoutWriteAccessQueriesWorkAndWritesChangeNothing) {
  if (geteuid() == 0 && !fs::exists("/usr/bin/setpriv"))
    GTEST_SKIP() << "running as root without setpriv to run mossel as another user";
  TempDir dir;
  WriteText(dir, "d.txt", "kept\n");
  const std::string old = MakeOldFilter(dir);
  struct Case {
    Args args;
    std::string out_part;
    int exit_code;
  };
  const std::string denied = kVersionHeader + "Win32 Error: Permission denied\n\n";
  const Case queries[] = {
      {{"-w", "kept", "-f", "{d}/f.bf"}, "kept : Found\n", 0},
      {{"-w", "kept", "-Om", "-f", "{d}/f.bf"}, "kept : Found\n", 0},
      {{"-c", "{d}/d.txt", "-q", "-f", "{d}/f.bf"}, "", 0},
      {{"-i", "-f", "{d}/f.bf"}, "Hash functions: 7\n", 0},
  };
  const Args writes[] = {
      {"-W", "new", "-f", "{d}/f.bf"},
      {"-W", "new", "-Om", "-f", "{d}/f.bf"},
      {"-N", "10", "-f", "{d}/f.bf"},
      {"-E", "{d}/d.txt", "-q", "-f", "{d}/f.bf"},
  };
  for (const Case& c : queries) {
    const ProgramRun run = RunWithoutWriteAccess(c.args, dir, false);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args[0] << ": " << run.err;
    EXPECT_NE(run.out.find(c.out_part), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
  for (const bool files_writable : {false, true}) {
    for (const Args& args : writes) {
      // Setting bits in place needs only the file.
      if (files_writable && args.size() == 4) continue;
      const ProgramRun run = RunWithoutWriteAccess(args, dir, files_writable);
      EXPECT_EQ(run.exit_code, 4) << args[0] << " " << args[2];
      EXPECT_EQ(run.err, denied) << args[0] << " " << args[2];
      EXPECT_EQ(ReadText(dir.File("f.bf")), old);
      EXPECT_EQ(Names(dir), (std::vector<std::string>{"d.txt", "f.bf"}));
    }
  }
}

// Runs `command` in a shell, where "$0" "$@" stands for mossel with `args`.
ProgramRun RunInShell(const std::string& shell, const std::string& command, const Args& args,
                      const TempDir& dir) {
  Args shell_args = {"-c", command, kMossel};
  for (const std::string& arg : args) shell_args.push_back(InDir(arg, dir));
  return RunProgram(shell, shell_args);
}

// Dictionaries from a pipe, standard input and a process substitution; a
// filter that is a FIFO without a writer is not waited for, a full output
// device is a failure.
TEST(MosselSafety, PipesFifosAndFullDevices) {
  TempDir dir;
  const std::string words = "printf 'beta\\nalpha\\n' | ";
  struct Case {
    std::string shell, command;
    Args args;
    std::string out;
    std::string err;
    int exit_code;
  };
  const Case cases[] = {
      {"/bin/sh",
       words + "\"$0\" \"$@\"",
       {"-E", "-", "-f", "{d}/pipe.bf"},
       "Analizing dictionary...\n\n2 words were loaded\n"
       "Filling filter... 50% done\rFilling filter... 100% done\r\n",
       "",
       0},
      {"/bin/bash",
       "\"$0\" -E <(printf 'gamma\\n') \"$@\"",
       {"-q", "-f", "{d}/fifo.bf"},
       "",
       "",
       0},
      {"/bin/sh",
       words + "\"$0\" \"$@\"",
       {"-c", "-", "-f", "{d}/pipe.bf"},
       "Analizing dictionary...\n\n2 words were loaded\nalpha : Found\nbeta : Found\n",
       "",
       0},
      {"/bin/sh",
       "mkfifo \"$2\" && \"$0\" -i \"$@\"",
       {"-f", "{d}/no-writer"},
       "",
       kVersionHeader + "Bloom Exception: Unknown filter format\n",
       4},
      {"/bin/sh",
       "\"$0\" \"$@\" > /dev/full",
       {"-w", "alpha", "-f", "{d}/pipe.bf"},
       "",
       kVersionHeader + "Win32 Error: No space left on device\n\n",
       4},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunInShell(c.shell, c.command, c.args, dir);
    EXPECT_EQ(run.out, c.out) << c.command;
    EXPECT_EQ(run.err, c.err) << c.command;
    EXPECT_EQ(run.exit_code, c.exit_code) << c.command;
  }
  EXPECT_EQ(RunMossel({"-w", "gamma", "-f", "{d}/fifo.bf"}, dir).out, "gamma : Found\n");
}

}  // namespace
