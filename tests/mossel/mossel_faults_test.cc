// mossel under the faults a hostile user can make: limits, signals in the
// middle of a write, a reader that goes, a writer killed outright, a FIFO fed
// late, another writer holding the filter, a second user, many writers at
// once. Each case runs the real program and asserts the old filter's bytes,
// the files left in the folder, the exit code and the message.
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/writer_lock.h"
#include "tests/helpers/file_size_limit.h"
#include "tests/helpers/files.h"
#include "tests/mossel/mossel_run.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A folder with a dictionary of 100 words and a filter of 120 kB that holds
// "kept", whose bytes each case compares.
struct Scene {
  TempDir dir;
  std::string filter = dir.File("f.bf");
  std::string old;
  // Files the case keeps open (and locked) until its checks are done.
  std::vector<int> held;

  Scene() {
    std::ofstream dictionary(dir.File("d.txt"));
    for (int i = 0; i < 100; ++i) dictionary << "word" << i << '\n';
    dictionary.close();
    EXPECT_EQ(RunMossel({"-N", "100000", "-f", filter}, dir).exit_code, 0);
    EXPECT_EQ(RunMossel({"-W", "kept", "-f", filter}, dir).exit_code, 0);
    old = ReadText(filter);
  }
  ~Scene() {
    for (const int fd : held) close(fd);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Whether a writer has made its new file (another than the one the
  // "live" case makes itself).
  bool HasTemporary() const {
    const std::vector<std::string> names = Names();
    return std::any_of(names.begin(), names.end(), [](const std::string& name) {
      return name.starts_with(".f.bf.") && name != ".f.bf.live00.tmp";
    });
  }
};

// Runs mossel with `args` and stops it while it writes the new filter: its
// output goes to a pipe that is full once it has read the dictionary, so
// that it waits in its first write after making the new file; then `act`
// acts on it (a signal, the pipe's reader going away).
ProgramRun StopWhileWriting(Scene& scene, const Args& args,
                            const std::function<void(pid_t pid, int& reader)>& act) {
  // What it prints before it makes the new file: up to its last percentage
  // of the dictionary read.
  Args reference = args;
  std::replace(reference.begin(), reference.end(), scene.filter, scene.dir.File("ref.bf"));
  const std::string out = RunMossel(reference, scene.dir).out;
  fs::remove(scene.dir.File("ref.bf"));
  const std::string last_read = "Loading words... 100% done\r";
  const std::size_t before_writing = out.rfind(last_read) + last_read.size();

  int ends[2];
  EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
  const int capacity = fcntl(ends[1], F_SETPIPE_SZ, 4096);
  EXPECT_GE(capacity, static_cast<int>(before_writing));
  const std::string filling(static_cast<std::size_t>(capacity) - before_writing, '.');
  EXPECT_EQ(write(ends[1], filling.data(), filling.size()), static_cast<ssize_t>(filling.size()));
  StartedProgram mossel(kMossel, args, {-1, ends[1]});
  close(ends[1]);
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (!(scene.HasTemporary() && mossel.WaitUntilBlocked()) &&
         std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(scene.HasTemporary()) << "mossel made no new file";
  act(mossel.pid(), ends[0]);
  ProgramRun run = mossel.Wait();
  if (ends[0] >= 0) close(ends[0]);
  return run;
}

ProgramRun SignalWhileWriting(Scene& scene, const Args& args, int signal_number) {
  return StopWhileWriting(scene, args,
                          [signal_number](pid_t pid, int&) { kill(pid, signal_number); });
}

// Takes the filter's writer lock as another mossel would.
WriterLock HoldWriterLock(const Scene& scene) {
  std::optional<WriterLock> lock = WriterLock::TryLock(scene.filter);
  EXPECT_TRUE(lock.has_value());
  return std::move(*lock);
}

// Runs mossel with `args` as user 4243 of group 4243, a member of group
// 4242 too, in a folder of group 4242 that the group may write, on a filter
// of user 4241 and group 4242.
ProgramRun RunAsSecondUser(Scene& scene, const Args& args) {
  EXPECT_EQ(chown(scene.dir.Path().c_str(), 0, 4242), 0);
  fs::permissions(scene.dir.Path(), fs::perms(0775));
  EXPECT_EQ(chown(scene.filter.c_str(), 4241, 4242), 0);
  fs::permissions(scene.filter, fs::perms(0664));
  Args full = {"--reuid=4243", "--regid=4243", "--groups=4242", kMossel};
  full.insert(full.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/setpriv", full);
}

std::string OwnerAndMode(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", status.st_mode & 07777);
  return std::to_string(status.st_uid) + ":" + std::to_string(status.st_gid) + " " + mode;
}

struct FaultCase {
  const char* name;
  std::function<ProgramRun(Scene&)> act;
  // The words the filter holds afterwards; only "kept" when it must be the
  // old filter byte for byte.
  std::vector<std::string> holds;
  // The names beside d.txt and f.bf afterwards, as patterns.
  std::vector<std::string> left;
  int exit_code;
  // "{h}" stands for the version header, "{f}" for the filter's path,
  // "{r}" for it with its links followed.
  std::string err;
  // The filter's owner, group and mode afterwards, when the case sets them.
  std::string owner = "";
  bool needs_root = false;
};

std::vector<std::string> Words(int count) {
  std::vector<std::string> words;
  for (int i = 1; i <= count; ++i) words.push_back("w" + std::to_string(i));
  return words;
}

const std::string kKeptWord = "kept";

const FaultCase kCases[] = {
    {"a file-size limit that would end the process with SIGXFSZ",
     [](Scene& scene) {
       const FileSizeLimit limit(65536, FileSizeLimit::Beyond::Kills);
       return RunMossel({"-N", "200000", "-Om", "-f", scene.filter}, scene.dir);
     },
     {kKeptWord},
     {},
     4,
     "{h}Win32 Error: File too large\n\n"},
    {"Ctrl+C while -E writes in memory",
     [](Scene& scene) {
       return SignalWhileWriting(scene, {"-E", scene.dir.File("d.txt"), "-f", scene.filter},
                                 SIGINT);
     },
     {kKeptWord},
     {},
     130,
     "mossel: Interrupted; {r} is left as it was\n"},
    {"SIGTERM while -E writes on disk",
     [](Scene& scene) {
       return SignalWhileWriting(scene, {"-E", scene.dir.File("d.txt"), "-Od", "-f", scene.filter},
                                 SIGTERM);
     },
     {kKeptWord},
     {},
     143,
     "mossel: Terminated; {r} is left as it was\n"},
    {"SIGHUP while -E writes",
     [](Scene& scene) {
       return SignalWhileWriting(scene, {"-E", scene.dir.File("d.txt"), "-Om", "-f", scene.filter},
                                 SIGHUP);
     },
     {kKeptWord},
     {},
     129,
     "mossel: Hangup; {r} is left as it was\n"},
    {"the reader of the output goes away while -E writes",
     [](Scene& scene) {
       return StopWhileWriting(scene, {"-E", scene.dir.File("d.txt"), "-f", scene.filter},
                               [](pid_t, int& reader) {
                                 close(reader);
                                 reader = -1;
                               });
     },
     {"word0", "word99"},
     {},
     0,
     ""},
    {"a writer killed outright: the next writer removes its file, not a live one's",
     [](Scene& scene) {
       const int live =
           open(scene.dir.File(".f.bf.live00.tmp").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
       EXPECT_EQ(flock(live, LOCK_EX), 0);
       scene.held.push_back(live);
       SignalWhileWriting(scene, {"-E", scene.dir.File("d.txt"), "-f", scene.filter}, SIGKILL);
       EXPECT_EQ(scene.Names().size(), 4u) << "the killed writer's file is gone";
       return RunMossel({"-W", "new", "-f", scene.filter}, scene.dir);
     },
     {kKeptWord, "new"},
     {".f.bf.live00.tmp"},
     0,
     ""},
    {"a FIFO as the dictionary, fed once mossel waits for it",
     [](Scene& scene) {
       const std::string fifo = scene.dir.File("d.fifo");
       EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
       StartedProgram mossel(kMossel, {"-q", "-E", fifo, "-f", scene.filter});
       EXPECT_TRUE(mossel.WaitUntilBlocked());
       // Waiting, it holds word lists: no core file may take them.
       EXPECT_EQ(CoreFileLimits(mossel.pid()), "0 0");
       std::ofstream(fifo) << "late1\nlate2\n";
       return mossel.Wait();
     },
     {"late1", "late2"},
     {"d.fifo"},
     0,
     ""},
    {"another mossel writes the filter, and --no-wait was given",
     [](Scene& scene) {
       const WriterLock lock = HoldWriterLock(scene);
       return RunMossel({"--no-wait", "-Om", "-W", "new", "-f", scene.filter}, scene.dir);
     },
     {kKeptWord},
     {},
     4,
     "{h}Runtime Error Exception: Another mossel is writing {f}; not waiting for it "
     "(--no-wait)\n"},
    {"another mossel writes the filter while a hash set is made, with --no-wait",
     [](Scene& scene) {
       const std::string hashes = WriteText(
           scene.dir, "h.txt", std::string(40, 'A') + ":3\n" + std::string(40, 'B') + "\n");
       const WriterLock lock = HoldWriterLock(scene);
       const ProgramRun run =
           RunMossel({"--no-wait", "-q", "-H", hashes, "-f", scene.filter}, scene.dir);
       fs::remove(hashes);
       return run;
     },
     {kKeptWord},
     {},
     4,
     "{h}Runtime Error Exception: Another mossel is writing {f}; not waiting for it "
     "(--no-wait)\n"},
    {"another mossel writes the filter: the second waits, says so, then writes",
     [](Scene& scene) {
       std::optional<WriterLock> lock = HoldWriterLock(scene);
       StartedProgram mossel(kMossel, {"-Om", "-W", "new", "-f", scene.filter});
       const auto give_up = std::chrono::steady_clock::now() + 10s;
       while (mossel.ErrorSoFar().empty() && std::chrono::steady_clock::now() < give_up)
         std::this_thread::sleep_for(10ms);
       EXPECT_EQ(ReadText(scene.filter), scene.old) << "written while the lock was held";
       lock.reset();
       return mossel.Wait();
     },
     {kKeptWord, "new"},
     {},
     0,
     "mossel: waiting for another mossel to finish writing {f}...\n"},
    {"a second user of the filter's group writes it",
     [](Scene& scene) {
       return RunAsSecondUser(scene, {"-Om", "-W", "new", "-f", scene.filter});
     },
     {kKeptWord, "new"},
     {},
     0,
     "mossel: {r} now belongs to 4243:4242 instead of 4241:4242: only root may give a file to "
     "another user\n",
     "4243:4242 0664",
     true},
    {"root writes a user's filter",
     [](Scene& scene) {
       EXPECT_EQ(chown(scene.filter.c_str(), 4241, 4242), 0);
       fs::permissions(scene.filter, fs::perms(0640));
       return RunMossel({"-Om", "-W", "new", "-f", scene.filter}, scene.dir);
     },
     {kKeptWord, "new"},
     {},
     0,
     "",
     "4241:4242 0640",
     true},
    {"20 writers at once, in memory and on disk",
     [](Scene& scene) {
       std::vector<std::unique_ptr<StartedProgram>> writers;
       for (const std::string& word : Words(20))
         writers.push_back(std::make_unique<StartedProgram>(
             kMossel, Args{"-q", word.size() % 2 ? "-Om" : "-Od", "-W", word, "-f", scene.filter}));
       ProgramRun all{"", "", 0};
       for (auto& writer : writers) {
         const ProgramRun run = writer->Wait();
         all.exit_code = std::max(all.exit_code, run.exit_code);
         all.err += run.err;
       }
       return all;
     },
     [] {
       std::vector<std::string> words = Words(20);
       words.push_back(kKeptWord);
       return words;
     }(),
     {},
     0,
     ""},
};

std::string Expand(std::string text, const Scene& scene) {
  const std::pair<std::string, std::string> kFields[] = {
      {"{h}", kVersionHeader},
      {"{f}", scene.filter},
      {"{r}", fs::canonical(scene.dir.Path()).string() + "/f.bf"},
  };
  for (const auto& [field, value] : kFields)
    for (std::size_t at; (at = text.find(field)) != std::string::npos;)
      text.replace(at, field.size(), value);
  return text;
}

TEST(MosselFaults, EachFaultLeavesAWholeFilterAndNoLitter) {
  const bool root = geteuid() == 0 && fs::exists("/usr/bin/setpriv");
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && !root) {
      std::printf("[  SKIPPED ] %s: needs root and setpriv to act as other users\n", c.name);
      continue;
    }
    Scene scene;
    const ProgramRun run = c.act(scene);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.err, Expand(c.err, scene));

    std::vector<std::string> expected = {"d.txt", "f.bf"};
    expected.insert(expected.end(), c.left.begin(), c.left.end());
    const std::vector<std::string> names = scene.Names();
    EXPECT_EQ(names.size(), expected.size()) << ::testing::PrintToString(names);
    for (const std::string& pattern : expected)
      EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                              [&](const std::string& name) {
                                return fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
                              }))
          << pattern << " in " << ::testing::PrintToString(names);

    if (c.holds == std::vector<std::string>{kKeptWord})
      EXPECT_TRUE(ReadText(scene.filter) == scene.old) << "the old filter changed";
    Args lookup;
    std::string found;
    for (const std::string& word : c.holds) {
      lookup.insert(lookup.end(), {"-w", word});
      found += word + " : Found\n";
    }
    lookup.insert(lookup.end(), {"-f", scene.filter});
    EXPECT_EQ(RunMossel(lookup, scene.dir).out, found);
    if (!c.owner.empty()) EXPECT_EQ(OwnerAndMode(scene.filter), c.owner);
  }
}

}  // namespace
