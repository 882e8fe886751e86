// Measures tarvok-cli --check on a list of 10^6 lines (half of them in the
// filters), each figure beside its target, times as wall seconds, the median
// of paired runs taken in turn:
//   --check --no-estimate / pwqfilter's lookup of the same lines in a filter
//     of the same words, with a hash-set filter and with a Bloom filter, on
//     the default number of jobs (target <= 1.0; skipped without
//     /usr/bin/pwqfilter);
//   --check with the estimate, on the first fifth of the list: a table of
//     the speed-up of --jobs N over --jobs 1 for N = 2, 4, 8, as a share of
//     N (target >= 0.7), the runs of each round taken in turn.
// The machine may be shared: a speed-up is only as good as the cores that
// were free, so the load averages before and after are printed beside it.
// Usage: check_bench [--lines N] [--runs R] [--cli PATH] [--mossel PATH]
// The lists and filters go to a directory under /tmp that is removed
// afterwards.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/seeded_words.h"
#include "bench/spawned_program.h"

namespace {

std::string Word(std::uint64_t i) {
  std::string word;
  AppendSeededWord(i, word);
  return word;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// tarvok-cli --check exits with 3 when it finds a password in the filter.
constexpr int kFlagged = 3;

// The median of the ratios of `a`'s wall time to `b`'s, run in turn.
double PairedRatio(const Args& a, const Args& b, const std::string& input, int runs) {
  std::vector<double> ratios;
  Run(a, environ, input, kFlagged);  // warm-up
  Run(b, environ, input, kFlagged);
  for (int run = 0; run < runs; ++run)
    ratios.push_back(Run(a, environ, input, kFlagged).seconds /
                     Run(b, environ, input, kFlagged).seconds);
  return Median(ratios);
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// The load averages of the last 1, 5 and 15 minutes, as the system says.
std::string LoadAverages() {
  std::ifstream file("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  file >> one >> five >> fifteen;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
  return text;
}

// The speed-up of --check with the estimate on N jobs over one job: rounds
// of a run on each number of jobs in turn, the median of each figure.
void PrintSpeedUps(const std::string& cli, const std::string& filter, const std::string& list,
                   int runs) {
  constexpr int kJobs[] = {1, 2, 4, 8};
  const auto check = [&](int jobs) {
    return Args{cli, "--check", "-f", filter, "--jobs", std::to_string(jobs)};
  };
  for (const int jobs : kJobs) Run(check(jobs), environ, list, kFlagged);  // warm-up
  std::vector<std::vector<double>> seconds(std::size(kJobs));
  std::vector<std::vector<double>> speed_ups(std::size(kJobs));
  for (int run = 0; run < runs; ++run) {
    double one = 0;
    for (std::size_t i = 0; i < std::size(kJobs); ++i) {
      const double wall = Run(check(kJobs[i]), environ, list, kFlagged).seconds;
      if (i == 0) one = wall;
      seconds[i].push_back(wall);
      speed_ups[i].push_back(one / wall);
    }
  }
  std::puts("\n--check with the estimate, speed-up over --jobs 1 (wall seconds, medians)");
  std::puts("jobs   seconds   speed-up   share of jobs   target");
  for (std::size_t i = 0; i < std::size(kJobs); ++i) {
    const double speed_up = Median(speed_ups[i]);
    const double share = speed_up / kJobs[i];
    if (i == 0) {
      std::printf("%4d   %7.3f   %8.2f\n", kJobs[i], Median(seconds[i]), speed_up);
      continue;
    }
    std::printf("%4d   %7.3f   %8.2f   %13.2f   >= 0.7   %s\n", kJobs[i], Median(seconds[i]),
                speed_up, share, Verdict(share >= 0.7));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
  std::uint64_t lines = 1'000'000;
  int runs = 5;
  std::string cli = "cli/tarvok-cli";
  std::string mossel = "mossel/mossel";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--lines") lines = std::stoull(argv[i + 1]);
    if (arg == "--runs") runs = std::max(1, std::stoi(argv[i + 1]));
    if (arg == "--cli") cli = argv[i + 1];
    if (arg == "--mossel") mossel = argv[i + 1];
  }
  cli = InBuildTree(cli);
  mossel = InBuildTree(mossel);

  char folder_template[] = "/tmp/check-bench-XXXXXX";
  if (mkdtemp(folder_template) == nullptr) return 1;
  const std::string dir = folder_template;
  int exit_code = 0;
  try {
    const std::string words = dir + "/words.txt";
    const std::string list = dir + "/list.txt";
    const std::string fifth = dir + "/fifth.txt";
    {
      std::ofstream words_file(words);
      std::ofstream list_file(list);
      std::ofstream fifth_file(fifth);
      for (std::uint64_t i = 0; i < lines; ++i) {
        words_file << Word(i) << '\n';
        const std::string line = Word(i % 2 ? i : lines + i);
        list_file << line << '\n';
        if (i < lines / 5) fifth_file << line << '\n';
      }
    }
    const std::string bloom = dir + "/words.bf";
    const std::string hash_set = dir + "/words.hs";
    Run({mossel, "-q", "-f", bloom, "-E", words});
    Run({mossel, "-q", "-f", hash_set, "-H", words, "--plain"});
    Run({"/bin/cat", list});
    std::printf("list: %llu lines, half of them in the filters; %d paired runs each\n",
                static_cast<unsigned long long>(lines), runs);
    std::printf("cores: %u; load averages before: %s\n\n", std::thread::hardware_concurrency(),
                LoadAverages().c_str());

    std::puts("figure                                       value      target");
    if (access("/usr/bin/pwqfilter", X_OK) == 0) {
      const std::string pwq = dir + "/words.pwq";
      Run({"/usr/bin/pwqfilter", "--create=" + std::to_string(lines * 110 / 100), "-o", pwq},
          environ, words);
      const Args lookup = {"/usr/bin/pwqfilter", "-f", pwq};
      for (const auto& [name, filter] : {std::pair{"hash-set", hash_set}, {"Bloom", bloom}}) {
        const double ratio =
            PairedRatio({cli, "--check", "--no-estimate", "-f", filter}, lookup, list, runs);
        std::printf("--check --no-estimate / pwqfilter, %-8s %7.2f      <= 1.0   %s\n", name, ratio,
                    Verdict(ratio <= 1.0));
      }
    } else {
      std::puts("--check --no-estimate / pwqfilter           skipped: no /usr/bin/pwqfilter");
    }
    PrintSpeedUps(cli, hash_set, fifth, runs);
    std::printf("\nload averages after: %s\n", LoadAverages().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "check_bench: %s\n", error.what());
    exit_code = 1;
  }
  std::filesystem::remove_all(dir);
  return exit_code;
}
