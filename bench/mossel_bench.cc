// Measures mossel on a generated 10-million-line dictionary, each figure as
// a ratio to a floor taken in the same run:
//   create-from-dict (memory mode): time / (one sequential read of the file,
//     one digest per line, writing the digests to a scratch file and reading
//     them back once, setting their bits), target <= 1.2; peak memory / (the
//     bit array + 64 MiB), target <= 1;
//   count-in-dict: time / the first pass alone (reading, digests, writing
//     them), target <= 1.1;
//   check-dict (memory mode, output to /dev/null): time / `LC_ALL=C sort -u`;
//   progress lines: create-from-dict time / the same with -q.
// The floor runs on one thread; mossel hashes on two where it has them.
// Times are wall times, best of the runs; CPU times are printed beside them.
// Usage: mossel_bench [--lines N] [--runs R] [--mossel PATH] [--previous PATH]
// --previous names another build of mossel whose create-from-dict -Om runs
// once on the same list for its time and peak memory and whose filter is
// compared byte for byte with this one's.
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

#include "bench/seeded_words.h"
#include "bench/spawned_program.h"
#include "common/filter/bloom_sizing.h"
#include "common/filter/word_digest.h"
#include "common/platform/file_descriptor.h"

namespace {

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
      AppendSeededWord((draw >> 8) % fresh, text);
    } else {
      AppendSeededWord(fresh++, text);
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

constexpr bool IsBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
}

struct FloorTimes {
  Measured first_pass;  // reading, one digest per line, writing the digests
  Measured whole;       // and then reading them back and setting their bits
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double CpuSecondsNow() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return CpuSeconds(usage);
}

// The least that create-from-dict must do, on one thread: read the file in
// large blocks, hash each trimmed line once, write the digests to a scratch
// file, read them back and set their bits in an array sized for the
// distinct words.
FloorTimes Floor(const std::string& path, const std::string& scratch_folder, std::size_t distinct) {
  constexpr std::size_t kBlock = 4 << 20;
  constexpr std::size_t kRecord = PositionDigestSize(false);
  const double cpu_start = CpuSecondsNow();
  const auto start = std::chrono::steady_clock::now();
  const FileDescriptor scratch = FileDescriptor::CreateUnnamed(scratch_folder);
  std::vector<std::uint8_t> records;
  records.reserve(kBlock / kRecord * kRecord + kRecord);
  std::uint64_t written = 0;
  const auto flush = [&] {
    scratch.WriteAt(records.data(), records.size(), written);
    written += records.size();
    records.clear();
  };
  {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> buffer(kBlock);
    std::size_t held = 0;
    for (bool at_end = false; !at_end;) {
      const ssize_t got = read(fd, buffer.data() + held, buffer.size() - held);
      at_end = got <= 0;
      held += at_end ? 0 : static_cast<std::size_t>(got);
      std::size_t line = 0;
      while (line < held) {
        const char* newline =
            static_cast<const char*>(std::memchr(buffer.data() + line, '\n', held - line));
        if (newline == nullptr && !at_end) break;
        std::size_t end = newline ? newline - buffer.data() : held;
        std::size_t begin = line;
        line = newline ? end + 1 : held;
        while (begin < end && IsBlank(buffer[begin])) ++begin;
        while (end > begin && IsBlank(buffer[end - 1])) --end;
        if (begin == end) continue;
        std::uint8_t digest[HASH_DIGESTSIZE];
        PositionDigest(false, buffer.data() + begin, static_cast<std::uint32_t>(end - begin),
                       digest);
        records.insert(records.end(), digest, digest + kRecord);
        if (records.size() >= kBlock) flush();
      }
      std::memmove(buffer.data(), buffer.data() + line, held - line);
      held -= line;
    }
    close(fd);
    flush();
  }
  const Measured first_pass{Seconds(start), CpuSecondsNow() - cpu_start, 0};

  const std::uint32_t m = BitsForElements(distinct);
  std::vector<std::uint8_t> bits(m / 8 + 1);
  std::vector<std::uint8_t> block(kBlock / kRecord * kRecord);
  for (std::uint64_t offset = 0;;) {
    const std::size_t got = scratch.ReadAt(block.data(), block.size(), offset);
    for (std::size_t at = 0; at + kRecord <= got; at += kRecord) {
      for (std::size_t j = 0; j < kRecord; j += 4) {
        std::uint32_t word;
        std::memcpy(&word, block.data() + at + j, 4);
        const std::uint32_t bit = word % m;
        bits[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
      }
    }
    if (got < block.size()) break;
    offset += got;
  }
  const Measured whole{Seconds(start), CpuSecondsNow() - cpu_start, 0};
  std::printf("  (floor checksum %u)\n", static_cast<unsigned>(bits[bits.size() / 2]));
  return {first_pass, whole};
}

// True when the two files hold the same bytes.
bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  std::vector<char> x(1 << 20);
  std::vector<char> y(1 << 20);
  for (;;) {
    first.read(x.data(), static_cast<std::streamsize>(x.size()));
    second.read(y.data(), static_cast<std::streamsize>(y.size()));
    if (first.gcount() != second.gcount() ||
        std::memcmp(x.data(), y.data(), static_cast<std::size_t>(first.gcount())) != 0)
      return false;
    if (first.gcount() == 0) return true;
  }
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

int Main(int argc, char* argv[]) {
  std::size_t lines = 10'000'000;
  int runs = 3;
  std::string mossel = InBuildTree("mossel/mossel");
  std::string previous;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines")
      lines = std::stoul(argv[i + 1]);
    else if (option == "--runs")
      runs = std::stoi(argv[i + 1]);
    else if (option == "--mossel")
      mossel = argv[i + 1];
    else if (option == "--previous")
      previous = argv[i + 1];
  }

  char directory_template[] = "/tmp/mossel_bench_XXXXXX";
  const std::string directory = mkdtemp(directory_template);
  // Removed however the run ends, for the dictionary can take a gigabyte.
  struct RemovedAtExit {
    const std::string& path;
    ~RemovedAtExit() { std::filesystem::remove_all(path); }
  } removed{directory};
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
  // weighs on all of them alike.
  const char* const c_locale[] = {"LC_ALL=C", nullptr};
  Best create, quiet_create, count, check, sort, floor, first_pass;
  for (int i = 0; i < runs; ++i) {
    // The pair whose ratio shows the cost of the progress lines runs in
    // turns, so that neither always follows the two-threaded sort.
    const Args loud = {mossel, "-E", dictionary, "-f", filter, "-Om"};
    Args quiet = loud;
    quiet.push_back("-q");
    if (i % 2 == 0) create.Add(Run(loud));
    quiet_create.Add(Run(quiet));
    if (i % 2 != 0) create.Add(Run(loud));
    const FloorTimes least = Floor(dictionary, directory, distinct);
    floor.Add(least.whole);
    first_pass.Add(least.first_pass);
    count.Add(Run({mossel, "-a", dictionary, "-f", filter}));
    check.Add(Run({mossel, "-c", dictionary, "-f", filter, "-Om"}));
    sort.Add(Run({"/usr/bin/sort", "-u", dictionary}, c_locale));
  }

  std::printf(
      "best of %d, wall / CPU seconds: create %.2f / %.2f, create -q %.2f / %.2f, "
      "count %.2f / %.2f, check %.2f / %.2f, sort -u %.2f / %.2f, floor %.2f / %.2f, "
      "first pass %.2f / %.2f\n",
      runs, create.best.seconds, create.best.cpu_seconds, quiet_create.best.seconds,
      quiet_create.best.cpu_seconds, count.best.seconds, count.best.cpu_seconds, check.best.seconds,
      check.best.cpu_seconds, sort.best.seconds, sort.best.cpu_seconds, floor.best.seconds,
      floor.best.cpu_seconds, first_pass.best.seconds, first_pass.best.cpu_seconds);
  const double bit_array = static_cast<double>(std::filesystem::file_size(filter));
  const double memory_bound = bit_array + 64.0 * 1024 * 1024;
  std::printf("create-from-dict -Om peak memory %.1f MiB, bit array %.1f MiB\n",
              create.best.peak_bytes / 1048576, bit_array / 1048576);
  report("create-from-dict -Om time / floor", create.best.seconds / floor.best.seconds, 1.2);
  report("create-from-dict -Om peak memory / (bit array + 64 MiB)",
         create.best.peak_bytes / memory_bound, 1.0);
  report("count-in-dict time / first pass", count.best.seconds / first_pass.best.seconds, 1.1);
  report("check-dict -Om > /dev/null time / LC_ALL=C sort -u",
         check.best.seconds / sort.best.seconds, 0.6);
  report("create-from-dict with progress / with -q",
         create.best.seconds / quiet_create.best.seconds, 1.05);

  if (!previous.empty()) {
    const std::string previous_filter = directory + "/previous.blf";
    const Measured before = Run({previous, "-E", dictionary, "-f", previous_filter, "-Om", "-q"});
    const bool same = SameBytes(filter, previous_filter);
    std::printf(
        "previous build %s: create-from-dict -Om -q %.2f s, peak memory %.1f MiB "
        "(this build %.2f s, %.1f MiB); filters %s\n",
        previous.c_str(), before.seconds, before.peak_bytes / 1048576, quiet_create.best.seconds,
        quiet_create.best.peak_bytes / 1048576, same ? "identical" : "DIFFERENT");
    failures += same ? 0 : 1;
  }

  return failures == 0 ? 0 : 1;
}

int main(int argc, char* argv[]) {
  // A failure unwinds Main, which removes the dictionary.
  try {
    return Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mossel_bench: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "mossel_bench: failed\n");
  }
  return 2;
}
