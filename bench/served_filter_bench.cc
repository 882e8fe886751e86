// A hash-set filter served by nginx on 127.0.0.1: the bytes one lookup
// fetches once the cache is warm, lookups per second with 8 parallel
// clients against the same filter read from the local file, the wall time
// of a password change through pam_tarvok with the served filter against
// the local one, over HTTP and over HTTPS (pamtester under pam_wrapper,
// skipped without them), and the request log of one lookup.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/spawned_program.h"
#include "common/filter/hash_set_filter.h"
#include "common/filter/hash_set_writer.h"
#include "common/filter/http_range_source.h"
#include "tests/helpers/temp_dir.h"
#include "tests/helpers/web_servers.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKeys = 2'000'000;
constexpr int kClients = 8;
constexpr int kLookupsPerClient = 2000;
constexpr int kPamRounds = 21;
constexpr const char* kPamtester = "/usr/bin/pamtester";
constexpr const char* kPassword = "r8#Vuq!w2Lm-Zeb7";

// The standard fixes the output of mt19937_64 for a given seed, so each run of the bench gets the
// same prefixes. The filter's keys use seed 1 and the lookups use others; with 2,000,000 keys
// among 2^64 values a random lookup hits one about once in 10^13, so the lookups measure absent
// keys.
std::vector<std::uint64_t> RandomPrefixes(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> prefixes(count);
  for (std::uint64_t& prefix : prefixes) prefix = random();
  return prefixes;
}

void BuildFilter(const std::string& path) {
  std::vector<std::uint64_t> prefixes = RandomPrefixes(kKeys, 1);
  // The generator's output is unordered; after sorting, the writer receives the prefixes in
  // ascending order. A repeated prefix would stay in, so the count given to the writer matches the
  // number of Add calls.
  std::sort(prefixes.begin(), prefixes.end());
  const FileDescriptor file = FileDescriptor::CreateTruncated(path.c_str());
  HashSetWriter writer(file, KeyKind::Sha1, prefixes.size(), 1e-6);
  for (const std::uint64_t prefix : prefixes) writer.Add(prefix);
  writer.Finish();
}

ServedFilterOptions Options(const std::string& cache) {
  ServedFilterOptions options;
  options.cache_folder = cache;
  options.proxy_from_environment = false;
  return options;
}

// Lookups per second of `clients` threads, each with a filter of its own
// that `open` makes.
template <typename Open>
double LookupsPerSecond(Open open) {
  std::vector<std::unique_ptr<HashSetFilter>> filters;
  // All filters are opened before the clock starts, so the rate leaves out the cost of opening
  // them.
  for (int i = 0; i < kClients; ++i) filters.push_back(open());
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> clients;
  // Each thread writes only its own element and the vector is not resized while they run, so no
  // lock is needed.
  std::vector<std::uint64_t> found(kClients);
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&, i] {
      // The seed differs per client, so the clients ask for different prefixes, yet a second call
      // of this function repeats the same ones. That keeps the served and the local rate
      // comparable.
      for (const std::uint64_t prefix : RandomPrefixes(kLookupsPerClient, 100 + i))
        found[i] += filters[i]->ContainsPrefix(prefix);
    });
  // The threads hold references to locals of this function, so they must end before it returns.
  // The slowest client decides the measured time.
  for (std::thread& client : clients) client.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The product is 16,000 lookups; done in 0.5 s, they give 32,000 per second.
  return kClients * kLookupsPerClient / seconds;
}

// Takes a copy because nth_element reorders it. With 21 values it returns index 10, the eleventh
// smallest; with an even count, the upper of the two middle ones. The list must not be empty.
double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Returns the first path that exists, or an empty string, on which PamCost skips its measurement.
std::string PamWrapper() {
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/libpam_wrapper.so",
                           "/usr/lib/x86_64-linux-gnu/libpam_wrapper.so.0"})
    if (fs::exists(path)) return path;
  return "";
}

// `https_url` serves the same file over HTTPS, its authority in `ca_file`.
void PamCost(const TempDir& dir, const std::string& local, const std::string& url,
             const std::string& https_url, const std::string& ca_file) {
  const std::string wrapper = PamWrapper();
  if (!fs::exists(kPamtester) || wrapper.empty()) {
    std::puts("pam change: skipped: needs pamtester and pam_wrapper");
    return;
  }
  const std::string services = dir.File("pam.d");
  fs::create_directories(services);
  // libpam turns to the service named other for whatever a service file does not cover; this empty
  // one adds no module.
  std::ofstream(services + "/other") << "";
  // pam_permit succeeds without storing a password, so it can end the stack after the measured
  // module.
  const std::string permit = "password required pam_permit.so\n";
  const std::string head = std::string("password requisite ") + PAM_MODULE + " enforce_for_root ";
  std::ofstream(services + "/local") << head << "filter=" << local << "\n" << permit;
  // The served and https services share a cache folder that is separate from the one main uses, so
  // the lookups made there do not warm it.
  std::ofstream(services + "/served")
      << head << "filter=" << url << " cache=" << dir.File("pam-cache") << "\n"
      << permit;
  std::ofstream(services + "/https") << head << "filter=" << https_url << " ca_file=" << ca_file
                                     << " cache=" << dir.File("pam-cache") << "\n"
                                     << permit;
  const std::string input = dir.File("input");
  std::ofstream(input) << kPassword << "\n" << kPassword << "\n";
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  // Added to the child's environment only; this process runs without the wrapper.
  variables.push_back("LD_PRELOAD=" + wrapper);
  variables.push_back("PAM_WRAPPER=1");
  variables.push_back("PAM_WRAPPER_SERVICE_DIR=" + services);
  // These pointers lead into the strings of variables, so they are taken after its last push_back:
  // growing the vector could move the strings. The null pointer ends the list for posix_spawn.
  std::vector<const char*> env;
  for (const std::string& variable : variables) env.push_back(variable.c_str());
  env.push_back(nullptr);
  const auto change = [&](const char* service) {
    return Run({kPamtester, service, "nobody", "chauthtok"}, env.data(), input).seconds;
  };
  // One untimed change per service comes first, so that the rounds below do not include first-use
  // costs.
  change("local");
  change("served");  // fills the cache
  change("https");
  std::vector<double> local_times, served_times, https_times;
  // The three services take turns within a round, so a slow spell of the machine falls on all of
  // them rather than on one.
  for (int round = 0; round < kPamRounds; ++round) {
    local_times.push_back(change("local"));
    served_times.push_back(change("served"));
    https_times.push_back(change("https"));
  }
  const double l = Median(local_times), s = Median(served_times), h = Median(https_times);
  std::printf(
      "pam change (wall, median of %d): local filter %.2f ms, served %.2f ms, ratio %.2f "
      "(target <= 2); over HTTPS %.2f ms, ratio %.2f\n",
      kPamRounds, l * 1e3, s * 1e3, s / l, h * 1e3, h / l);
}

// Text that ends in a newline yields no extra empty line, and empty text yields none, so the size
// can serve as an index into a log that grows later.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

int main() {
  // Declared first and so destroyed last, after the servers whose files lie in it.
  const TempDir dir;
  fs::create_directories(dir.File("www"));
  const std::string local = dir.File("www/set.hs");
  BuildFilter(local);
  const auto nginx = LocalWebServer::Nginx(dir.File("www"), dir.File("nginx"));
  if (!nginx) {
    std::puts("served_filter_bench: skipped: needs nginx (nginx-light)");
    return 0;
  }
  const std::string url = nginx->Url("set.hs");
  const std::string cache = dir.File("cache");
  std::printf("filter: %zu keys, %ju bytes, at %s\n", kKeys,
              static_cast<std::uintmax_t>(fs::file_size(local)), url.c_str());

  // Warm: a first run keeps the header (and the index parts it read).
  { HashSetFilter(std::make_unique<HttpRangeSource>(url, Options(cache))).ContainsPrefix(42); }
  constexpr int kCounted = 1000;
  auto source = std::make_unique<HttpRangeSource>(url, Options(cache));
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
  // reference stays good as long as warm lives.
  const HttpRangeSource& counted = *source;
  const HashSetFilter warm(std::move(source));
  // Opening the filter already makes requests, so the counters are noted here and subtracted
  // below. With 1 request at opening and 2001 at the end, the lookups average 2.00.
  const std::uint64_t open_bytes = counted.BytesFetched(), open_requests = counted.Requests();
  for (const std::uint64_t prefix : RandomPrefixes(kCounted, 7)) warm.ContainsPrefix(prefix);
  std::printf("warm open: %ju requests, %ju body bytes\n",
              static_cast<std::uintmax_t>(open_requests), static_cast<std::uintmax_t>(open_bytes));
  std::printf(
      "bytes fetched per lookup (warm cache, %d random lookups): %.0f in %.2f requests "
      "(target <= 8192)\n",
      kCounted, double(counted.BytesFetched() - open_bytes) / kCounted,
      double(counted.Requests() - open_requests) / kCounted);

  const double served = LookupsPerSecond([&] {
    return std::make_unique<HashSetFilter>(std::make_unique<HttpRangeSource>(url, Options(cache)));
  });
  const double on_disk =
      LookupsPerSecond([&] { return std::make_unique<HashSetFilter>(local.c_str()); });
  std::printf(
      "lookups per second, %d clients: served over loopback %.0f, local file %.0f "
      "(ratio %.3f)\n",
      kClients, served, on_disk, served / on_disk);

  const TestCertificates tls = MakeTestCertificates(dir.File("tls"), "bench");
  // The same folder is served again, by a second nginx with a working folder of its own.
  const auto https_nginx = LocalWebServer::Nginx(dir.File("www"), dir.File("nginx-tls"), &tls);
  PamCost(dir, local, url, https_nginx->Url("set.hs"), tls.ca_file);

  // The request log of one lookup in a new process's filter, cache warm.
  const std::size_t before = Lines(nginx->Log()).size();
  {
    const HashSetFilter one(std::make_unique<HttpRangeSource>(url, Options(cache)));
    one.Contains("password");
  }
  // nginx logs a request after it has finished with it, so the client can have its answer before
  // the line reaches the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::puts("request log of one open and lookup (cache warm):");
  const std::vector<std::string> log = Lines(nginx->Log());
  // Starts at the line count taken before the lookup, which leaves out the requests of the earlier
  // measurements.
  for (std::size_t i = before; i < log.size(); ++i) std::printf("  %s\n", log[i].c_str());
  return 0;
}
