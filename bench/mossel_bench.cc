// Measures mossel on a generated 10-million-line dictionary, each figure as
// a ratio to a floor taken in the same run:
//   create-from-dict (memory mode): time / (reading the file, hashing each
//     line once, setting its bits); peak memory / (file bytes + 16 bytes per
//     word + the bit array);
//   check-dict (memory mode, output to /dev/null): time / `LC_ALL=C sort -u`;
//   progress lines: create-from-dict time / the same with -q.
// Times are wall times, best of the runs; on a busy machine the CPU-time
// ratios of the single-threaded runs are printed beside them.
// Usage: mossel_bench [--lines N] [--runs R] [--mossel PATH]
// The dictionary goes to a directory under /tmp that is removed afterwards.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/bloom/bloom_sizing.h"
#include "common/bloom/digest.h"

extern char** environ;

namespace {

struct Measured {
  double seconds;      // wall time
  double cpu_seconds;  // user and system time of all its threads
  double peak_bytes;
};

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
  return x ^ (x >> 31);
}

// Word number i: 6 to 12 letters and digits drawn from a generator seeded
// with i, so an earlier word can be written again without keeping it.
void AppendWord(std::uint64_t i, std::string& text) {
  constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t state = SplitMix(i);
  const int length = 6 + static_cast<int>(state % 7);
  for (int c = 0; c < length; ++c) {
    state = SplitMix(state);
    text += kAlphabet[state % 36];
  }
}

// Writes `lines` lines, 5 % of them repeating an earlier line, without
// holding the file in memory. Returns the number of lines that are not
// repeats (random clashes aside, the distinct words).
std::size_t GenerateDictionary(const std::string& path, std::size_t lines) {
  std::ofstream file(path, std::ios::binary);
  std::string text;
  std::size_t fresh = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    const std::uint64_t draw = SplitMix(~i);
    if (fresh > 0 && draw % 100 < 5) {
      AppendWord((draw >> 8) % fresh, text);
    } else {
      AppendWord(fresh++, text);
    }
    text += '\n';
    if (text.size() > (1 << 20)) {
      file << text;
      text.clear();
    }
  }
  file << text;
  return fresh;
}

// Runs `argv` with standard output (and error) sent to /dev/null; returns its
// wall time and peak resident memory.
using Args = std::vector<std::string>;

Measured Run(const Args& args, const char* const* env = environ) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), const_cast<char**>(env)) != 0) {
    throw std::runtime_error("cannot start " + args[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  // The peak is the child's maxrss, which a spawned process inherits from
  // this one's high-water mark: main keeps this program small until every
  // child has run.
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    throw std::runtime_error(args[0] + " failed");
  }
  return {seconds, CpuSeconds(usage), usage.ru_maxrss * 1024.0};
}

// The least that create-from-dict must do: read the file, hash each line
// once and set its seven bits in an array sized for the distinct words.
Measured Floor(const std::string& path, std::size_t distinct) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  std::vector<char> bytes(std::filesystem::file_size(path));
  const int fd = open(path.c_str(), O_RDONLY);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  const std::uint32_t m = BitsForElements(distinct);
  std::vector<std::uint8_t> bits(m / 8 + 1);
  const char* line = bytes.data();
  const char* const end = bytes.data() + done;
  while (line < end) {
    const char* newline = static_cast<const char*>(std::memchr(line, '\n', end - line));
    if (newline == nullptr) newline = end;
    std::uint8_t digest[HASH_DIGESTSIZE];
    sha256_digest(line, static_cast<std::uint32_t>(newline - line), digest);
    for (int j = 0; j < 7; ++j) {
      std::uint32_t word;
      std::memcpy(&word, digest + 4 * j, 4);
      const std::uint32_t bit = word % m;
      bits[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    line = newline + 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  std::printf("  (floor checksum %u)\n", static_cast<unsigned>(bits[bits.size() / 2]));
  return {seconds, CpuSeconds(after) - CpuSeconds(before), 0};
}

// The best of several runs: least wall time, least CPU time, most memory.
struct Best {
  Measured best{1e300, 1e300, 0};
  void Add(const Measured& run) {
    best.seconds = std::min(best.seconds, run.seconds);
    best.cpu_seconds = std::min(best.cpu_seconds, run.cpu_seconds);
    best.peak_bytes = std::max(best.peak_bytes, run.peak_bytes);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  std::size_t lines = 10'000'000;
  int runs = 3;
  std::string mossel =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "../tool/mossel").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines")
      lines = std::stoul(argv[i + 1]);
    else if (option == "--runs")
      runs = std::stoi(argv[i + 1]);
    else if (option == "--mossel")
      mossel = argv[i + 1];
  }

  char directory_template[] = "/tmp/mossel_bench_XXXXXX";
  const std::string directory = mkdtemp(directory_template);
  const std::string dictionary = directory + "/dictionary.txt";
  const std::string filter = directory + "/filter.blf";
  const std::size_t distinct = GenerateDictionary(dictionary, lines);
  const double file_bytes = static_cast<double>(std::filesystem::file_size(dictionary));
  std::printf("dictionary: %zu lines, about %zu distinct, %.0f bytes\n", lines, distinct,
              file_bytes);

  int failures = 0;
  auto report = [&failures](const char* what, double ratio, double limit) {
    const bool ok = ratio <= limit;
    failures += ok ? 0 : 1;
    std::printf("%-58s %6.3f  (limit %.2f) %s\n", what, ratio, limit, ok ? "ok" : "OVER");
  };

  // The runs of each measurement are interleaved, so that a busy machine
  // weighs on all of them alike; the floor comes last in each round, since
  // it makes this program as large as the file and a spawned child's maxrss
  // starts from this program's high-water mark.
  const char* const c_locale[] = {"LC_ALL=C", nullptr};
  Best create, quiet_create, check, sort, floor;
  for (int i = 0; i < runs; ++i) {
    // The pair whose ratio shows the cost of the progress lines runs in
    // turns, so that neither always follows the two-threaded sort.
    const Args loud = {mossel, "-E", dictionary, "-f", filter, "-Om"};
    Args quiet = loud;
    quiet.push_back("-q");
    if (i % 2 == 0) create.Add(Run(loud));
    quiet_create.Add(Run(quiet));
    if (i % 2 != 0) create.Add(Run(loud));
    check.Add(Run({mossel, "-c", dictionary, "-f", filter, "-Om"}));
    sort.Add(Run({"/usr/bin/sort", "-u", dictionary}, c_locale));
  }
  for (int i = 0; i < runs; ++i) floor.Add(Floor(dictionary, distinct));

  std::printf(
      "best of %d, wall / CPU seconds: create %.2f / %.2f, create -q %.2f / %.2f, "
      "check %.2f / %.2f, sort -u %.2f / %.2f, floor %.2f / %.2f\n",
      runs, create.best.seconds, create.best.cpu_seconds, quiet_create.best.seconds,
      quiet_create.best.cpu_seconds, check.best.seconds, check.best.cpu_seconds, sort.best.seconds,
      sort.best.cpu_seconds, floor.best.seconds, floor.best.cpu_seconds);
  const double bit_array = BitsForElements(distinct) / 8 + 1;
  const double memory_floor = file_bytes + 16.0 * static_cast<double>(lines) + bit_array;
  report("create-from-dict -Om time / floor", create.best.seconds / floor.best.seconds, 2.5);
  report("  the same in CPU time", create.best.cpu_seconds / floor.best.cpu_seconds, 2.5);
  report("create-from-dict -Om peak memory / (file + 16 B/word + bits)",
         create.best.peak_bytes / memory_floor, 1.3);
  report("check-dict -Om > /dev/null time / LC_ALL=C sort -u",
         check.best.seconds / sort.best.seconds, 0.6);
  report("create-from-dict with progress / with -q",
         create.best.seconds / quiet_create.best.seconds, 1.05);
  report("  the same in CPU time", create.best.cpu_seconds / quiet_create.best.cpu_seconds, 1.05);

  std::filesystem::remove_all(directory);
  return failures == 0 ? 0 : 1;
}
