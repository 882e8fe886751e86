// Measures hash-set filters on a synthetic breach corpus (10 million lines
// by default), each figure beside its target:
//   build from sorted input: time / pwqfilter --create --pre-hashed on the
//     same list (target <= 0.5; skipped without /usr/bin/pwqfilter), peak
//     memory (target <= 256 MiB); from shuffled input: peak <= 1 GiB;
//   size: bits per entry at --fp 1e-6 (<= 23) and 1e-9 (<= 33);
//   false positives measured on --probes random non-member keys (at least
//     10 million; 200 million by default) at both rates (<= the target);
//   reads: the read calls and disk bytes of the first lookup after a cold
//     open (at most 3: one or two blocks of the index and one page; at most
//     12 KiB), the share of the file a cold run of lookups reads (<= 1:
//     each block once at most), and warm lookups per second of one core's
//     CPU time from given keys (target >= 1 million);
//   tarvok-cli --check: every member of a sample BAD, the non-members' rate.
// Usage: hash_set_bench [--lines N] [--probes N] [--mossel PATH] [--cli PATH]
// The corpora go to a directory under /tmp that is removed afterwards.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/hash_corpus.h"
#include "bench/seeded_words.h"
#include "bench/spawned_program.h"
#include "common/filter/hash_set_filter.h"

namespace {

constexpr double kMiB = 1 << 20;

// Read calls and bytes fetched from the storage by this process so far.
struct IoCounters {
  std::uint64_t read_calls = 0;
  std::uint64_t storage_bytes = 0;
};

IoCounters ReadIoCounters() {
  std::ifstream io("/proc/self/io");
  IoCounters counters;
  for (std::string name; io >> name;) {
    std::uint64_t value = 0;
    io >> value;
    if (name == "syscr:") counters.read_calls = value;
    if (name == "read_bytes:") counters.storage_bytes = value;
  }
  return counters;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Random key prefixes: not in the corpus but with odds of 2^-64 each.
std::vector<std::uint64_t> RandomPrefixes(std::size_t count, std::uint64_t seed) {
  std::vector<std::uint64_t> prefixes(count);
  for (std::size_t i = 0; i < count; ++i) prefixes[i] = SplitMix(seed + i);
  return prefixes;
}

std::uint64_t CountFound(const HashSetFilter& filter, const std::vector<std::uint64_t>& prefixes) {
  std::uint64_t found = 0;
  for (const std::uint64_t prefix : prefixes) found += filter.ContainsPrefix(prefix);
  return found;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintBuild(const char* what, const Measured& run, const std::string& filter,
                std::uint64_t lines) {
  const double bytes = static_cast<double>(std::filesystem::file_size(filter));
  std::printf("%-34s %8.2f s (CPU %6.2f s)  peak %7.1f MiB  %9.1f MiB  %.2f bits/entry\n", what,
              run.seconds, run.cpu_seconds, run.peak_bytes / kMiB, bytes / kMiB,
              8 * bytes / static_cast<double>(lines));
}

double BitsPerEntry(const std::string& filter, std::uint64_t lines) {
  return 8.0 * static_cast<double>(std::filesystem::file_size(filter)) / static_cast<double>(lines);
}

// The CPU time of this thread: lookups per second on one core, whatever
// else the machine runs.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Lookups per second of this thread's CPU time over `prefixes`, best of three.
double LookupsPerSecond(const HashSetFilter& filter, const std::vector<std::uint64_t>& prefixes) {
  double best = 0;
  std::uint64_t sink = 0;
  for (int run = 0; run < 3; ++run) {
    const double start = ThreadSeconds();
    sink += CountFound(filter, prefixes);
    best = std::max(best, static_cast<double>(prefixes.size()) / (ThreadSeconds() - start));
  }
  if (sink == UINT64_MAX) std::puts("");
  return best;
}

// Runs tarvok-cli --check on `passwords` and counts the BAD lines.
std::uint64_t CountBad(const std::string& cli, const std::string& filter,
                       const std::string& passwords, const std::string& output) {
  const std::string command = cli + " --check -f " + filter + " " + passwords + " > " + output;
  const int status = std::system(command.c_str());
  if (status == -1 || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3))
    throw std::runtime_error("tarvok-cli failed");
  std::ifstream in(output);
  std::uint64_t bad = 0;
  for (std::string line; std::getline(in, line);) bad += line.rfind("BAD\t", 0) == 0;
  return bad;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::uint64_t lines = 10'000'000;
  std::uint64_t probes = 200'000'000;
  std::string mossel = "mossel/mossel";
  std::string cli = "cli/tarvok-cli";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--lines") lines = std::stoull(argv[i + 1]);
    if (arg == "--probes") probes = std::stoull(argv[i + 1]);
    if (arg == "--mossel") mossel = argv[i + 1];
    if (arg == "--cli") cli = argv[i + 1];
  }
  mossel = InBuildTree(mossel);
  cli = InBuildTree(cli);

  char folder_template[] = "/tmp/hash-set-bench-XXXXXX";
  if (mkdtemp(folder_template) == nullptr) return 1;
  const std::string dir = folder_template;
  int exit_code = 0;
  try {
    const std::string sorted = dir + "/sorted.txt";
    const std::string shuffled = dir + "/shuffled.txt";
    // The generator runs as a program of its own, so that this one stays
    // small until the builds have run: a spawned program's peak memory
    // starts from its parent's.
    auto start = std::chrono::steady_clock::now();
    const std::string generator = InBuildTree("bench/hash_corpus_generator");
    Run({generator, "--lines", std::to_string(lines), sorted});
    Run({generator, "--lines", std::to_string(lines), "--shuffled", shuffled});
    std::printf("corpus: %llu lines, %.1f MiB each, sorted and shuffled, made in %.1f s\n\n",
                static_cast<unsigned long long>(lines),
                static_cast<double>(std::filesystem::file_size(sorted)) / kMiB, Since(start));

    const std::string filter6 = dir + "/sorted.hs";
    const std::string filter9 = dir + "/fp9.hs";
    const std::string filter_shuffled = dir + "/shuffled.hs";
    // Each input is read once before it is timed, so that every tool finds
    // it in the page cache.
    Run({"/bin/cat", sorted});
    const Measured build6 = Run({mossel, "-q", "-f", filter6, "-H", sorted});
    const Measured build9 = Run({mossel, "-q", "-f", filter9, "-H", sorted, "--fp", "1e-9"});
    Run({"/bin/cat", shuffled});
    const Measured build_shuffled = Run({mossel, "-q", "-f", filter_shuffled, "-H", shuffled});
    PrintBuild("mossel -H sorted, --fp 1e-6", build6, filter6, lines);
    PrintBuild("mossel -H sorted, --fp 1e-9", build9, filter9, lines);
    PrintBuild("mossel -H shuffled, --fp 1e-6", build_shuffled, filter_shuffled, lines);
    const bool have_pwq = access("/usr/bin/pwqfilter", X_OK) == 0;
    double pwq_seconds = 0;
    if (have_pwq) {
      const std::string pwq = dir + "/pwq.filter";
      Run({"/bin/cat", sorted});
      const Measured run =
          Run({"/usr/bin/pwqfilter", "--create=" + std::to_string(lines * 100 / 95), "--pre-hashed",
               "-o", pwq},
              environ, sorted);
      PrintBuild("pwqfilter --create --pre-hashed", run, pwq, lines);
      pwq_seconds = run.seconds;
      std::filesystem::remove(pwq);
    } else {
      std::puts(
          "pwqfilter --create --pre-hashed      skipped: /usr/bin/pwqfilter is not installed");
    }

    HashSetFilter set6(filter6.c_str());
    HashSetFilter set9(filter9.c_str());
    // Every member, from its hash.
    std::uint64_t missed = 0;
    for (std::uint64_t i = 0; i < lines; ++i) {
      const CorpusEntry entry = SyntheticEntry(i);
      missed += !set6.ContainsPrefix(KeyPrefix(entry.hash));
    }
    std::printf("\nmembers not found: %llu of %llu\n", static_cast<unsigned long long>(missed),
                static_cast<unsigned long long>(lines));
    const std::vector<std::uint64_t> others = RandomPrefixes(probes, 1);
    const std::uint64_t false6 = CountFound(set6, others);
    const std::uint64_t false9 = CountFound(set9, others);
    const double rate6 = static_cast<double>(false6) / static_cast<double>(probes);
    const double rate9 = static_cast<double>(false9) / static_cast<double>(probes);
    std::printf(
        "false positives on %llu non-members: %llu at 1e-6 (rate %.3g, designed %.3g), "
        "%llu at 1e-9 (rate %.3g, designed %.3g)\n",
        static_cast<unsigned long long>(probes), static_cast<unsigned long long>(false6), rate6,
        set6.Header().DesignedRate(), static_cast<unsigned long long>(false9), rate9,
        set9.Header().DesignedRate());

    // Cold lookups: the file's pages dropped from the cache first. A first
    // lookup after opening reads one block of the index (two where its
    // window crosses a block's end) and one page; the lookups of a long
    // run then read each block of the file once at most, in runs.
    const auto drop_cache = [&] {
      const int fd = open(filter6.c_str(), O_RDONLY);
      fdatasync(fd);
      posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      close(fd);
    };
    // Reading the counters costs read calls of its own, counted once here.
    const IoCounters first = ReadIoCounters();
    const IoCounters second = ReadIoCounters();
    const std::uint64_t counting_calls = second.read_calls - first.read_calls;
    const std::vector<std::uint64_t> first_keys = RandomPrefixes(200, 4);
    std::uint64_t first_reads = 0;
    std::uint64_t most_first_reads = 0;
    std::uint64_t first_bytes = 0;
    for (const std::uint64_t key : first_keys) {
      drop_cache();
      const HashSetFilter fresh(filter6.c_str());
      const IoCounters before = ReadIoCounters();
      fresh.ContainsPrefix(key);
      const IoCounters after = ReadIoCounters();
      const std::uint64_t reads = after.read_calls - before.read_calls - counting_calls;
      first_reads += reads;
      most_first_reads = std::max(most_first_reads, reads);
      first_bytes += after.storage_bytes - before.storage_bytes;
    }
    const double reads_per_first = static_cast<double>(first_reads) / first_keys.size();
    const double bytes_per_first = static_cast<double>(first_bytes) / first_keys.size();
    std::printf(
        "first lookup after a cold open: %.3f reads (at most %llu), %.0f bytes from the disk\n",
        reads_per_first, static_cast<unsigned long long>(most_first_reads), bytes_per_first);

    const std::vector<std::uint64_t> cold_keys = RandomPrefixes(20'000, 2);
    HashSetFilter on_disk(filter6.c_str());
    drop_cache();
    const IoCounters before = ReadIoCounters();
    start = std::chrono::steady_clock::now();
    CountFound(on_disk, cold_keys);
    const double cold_seconds = Since(start);
    const IoCounters after = ReadIoCounters();
    const double cold_reads =
        static_cast<double>(after.read_calls - before.read_calls - counting_calls) /
        cold_keys.size();
    const double file_share = static_cast<double>(after.storage_bytes - before.storage_bytes) /
                              static_cast<double>(std::filesystem::file_size(filter6));
    std::printf(
        "cold run of %zu lookups: %.4f reads per lookup; %.3f of the file from the disk; "
        "%.0f lookups/s\n",
        cold_keys.size(), cold_reads, file_share, cold_keys.size() / cold_seconds);

    const std::vector<std::uint64_t> warm_keys = RandomPrefixes(2'000'000, 3);
    CountFound(on_disk, warm_keys);  // every block read and kept
    const double kept_rate = LookupsPerSecond(on_disk, warm_keys);
    std::printf("warm lookups on one core from given keys: %.2f million/s\n", kept_rate / 1e6);

    // tarvok-cli screens members and non-members by their passwords.
    const std::uint64_t sample = std::min<std::uint64_t>(lines, 100'000);
    const std::uint64_t strangers = 1'000'000;
    {
      std::ofstream members(dir + "/members.txt");
      for (std::uint64_t i = 0; i < sample; ++i)
        members << SyntheticPassword(i * (lines / sample)) << '\n';
      std::ofstream others_file(dir + "/others.txt");
      for (std::uint64_t i = 0; i < strangers; ++i)
        others_file << SyntheticPassword(lines + i) << '\n';
    }
    const std::uint64_t bad_members =
        CountBad(cli, filter6, dir + "/members.txt", dir + "/check.out");
    const std::uint64_t bad_others =
        CountBad(cli, filter6, dir + "/others.txt", dir + "/check.out");
    std::printf(
        "tarvok-cli --check: %llu of %llu members BAD, %llu of %llu non-members BAD\n",
        static_cast<unsigned long long>(bad_members), static_cast<unsigned long long>(sample),
        static_cast<unsigned long long>(bad_others), static_cast<unsigned long long>(strangers));

    std::puts("\nfigure                                   value      target");
    if (have_pwq) {
      std::printf("build time sorted / pwqfilter          %7.3f      <= 0.5   %s\n",
                  build6.seconds / pwq_seconds, Verdict(build6.seconds <= 0.5 * pwq_seconds));
    }
    std::printf("peak memory sorted (MiB)               %7.1f      <= 256   %s\n",
                build6.peak_bytes / kMiB, Verdict(build6.peak_bytes <= 256 * kMiB));
    std::printf("peak memory shuffled (MiB)             %7.1f      <= 1024  %s\n",
                build_shuffled.peak_bytes / kMiB,
                Verdict(build_shuffled.peak_bytes <= 1024 * kMiB));
    const double bits6 = BitsPerEntry(filter6, lines);
    const double bits9 = BitsPerEntry(filter9, lines);
    std::printf("bits per entry at 1e-6                 %7.2f      <= 23    %s\n", bits6,
                Verdict(bits6 <= 23));
    std::printf("bits per entry at 1e-9                 %7.2f      <= 33    %s\n", bits9,
                Verdict(bits9 <= 33));
    std::printf("false-positive rate at 1e-6            %9.3g    <= 1e-6  %s\n", rate6,
                Verdict(rate6 <= 1e-6));
    std::printf("false-positive rate at 1e-9            %9.3g    <= 1e-9  %s\n", rate9,
                Verdict(rate9 <= 1e-9));
    std::printf("reads of a first lookup (most)         %7llu      <= 3     %s\n",
                static_cast<unsigned long long>(most_first_reads), Verdict(most_first_reads <= 3));
    std::printf("disk bytes of a first lookup           %7.0f      <= 12288 %s\n", bytes_per_first,
                Verdict(bytes_per_first <= 12288));
    std::printf("file share read by a cold run          %7.3f      <= 1     %s\n", file_share,
                Verdict(file_share <= 1.0));
    std::printf("warm lookups/s (million)               %7.2f      >= 1     %s\n", kept_rate / 1e6,
                Verdict(kept_rate >= 1e6));
    std::printf("members found                          %7.3f      == 1     %s\n",
                1.0 - static_cast<double>(missed) / lines, Verdict(missed == 0));
    std::printf("members BAD in tarvok-cli --check      %7.3f      == 1     %s\n",
                static_cast<double>(bad_members) / sample, Verdict(bad_members == sample));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "hash_set_bench: %s\n", error.what());
    exit_code = 1;
  }
  std::filesystem::remove_all(dir);
  return exit_code;
}
