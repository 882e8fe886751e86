// The CPU time pam_tarvok adds to one password change, against
// pam_pwquality's: pamtester changes a password under pam_wrapper through a
// service of each module (stacked before pam_permit) and through a service
// of pam_permit alone, whose time is taken off both. Rounds alternate the
// three services, so that drift of the machine's speed falls on all alike.
// Skipped, with a note, when pamtester, pam_wrapper or pam_pwquality is
// missing (the last two come with scripts/setup as benchmark peers).
// `pam_bench MODULE` measures another build of the module instead.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/spawned_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 41;
constexpr const char* kPamtester = "/usr/bin/pamtester";
constexpr const char* kPassword = "r8#Vuq!w2Lm-Zeb7";

// The first of `paths` that exists, or "".
std::string FirstExisting(std::initializer_list<const char*> paths) {
  for (const char* path : paths)
    if (fs::exists(path)) return path;
  return "";
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// A scratch folder for the service files, the filter and the input, removed
// at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "pam_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a scratch folder");
    m_path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

}  // namespace

int main(int argc, char* argv[]) {
  const std::string module = argc > 1 ? argv[1] : PAM_MODULE;
  const std::string pwquality =
      FirstExisting({"/lib/x86_64-linux-gnu/security/pam_pwquality.so",
                     "/usr/lib/x86_64-linux-gnu/security/pam_pwquality.so"});
  const std::string wrapper = PAM_WRAPPER_LIBRARY;
  if (!fs::exists(kPamtester) || wrapper.empty() || !fs::exists(wrapper) || pwquality.empty()) {
    std::puts("pam_bench: skipped: needs pamtester, pam_wrapper and pam_pwquality");
    return 0;
  }

  const Scratch scratch;
  const fs::path services = scratch.path() / "pam.d";
  fs::create_directory(services);
  WriteFile(services / "other", "");
  // A filter of 100000 words, like a small breach list.
  std::string words;
  for (int i = 0; i < 100000; ++i) words += "word" + std::to_string(i * 7919) + "\n";
  WriteFile(scratch.path() / "words.txt", words);
  const std::string filter = (scratch.path() / "words.bloom").string();
  Run({MOSSEL, "-q", "-f", filter, "-E", (scratch.path() / "words.txt").string()});

  const std::string permit = "password required pam_permit.so\n";
  WriteFile(services / "permit-only", permit);
  WriteFile(services / "tarvok", std::string("password requisite ") + PAM_MODULE +
                                     " filter=" + filter + " enforce_for_root\n" + permit);
  WriteFile(services / "pwquality",
            "password requisite " + pwquality + " enforce_for_root\n" + permit);
  const std::string input = (scratch.path() / "input").string();
  WriteFile(input, std::string(kPassword) + "\n" + kPassword + "\n");

  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  variables.push_back("LD_PRELOAD=" + wrapper);
  variables.push_back("PAM_WRAPPER=1");
  variables.push_back("PAM_WRAPPER_SERVICE_DIR=" + services.string());
  std::vector<const char*> env;
  for (const std::string& variable : variables) env.push_back(variable.c_str());
  env.push_back(nullptr);

  const auto change = [&](const char* service) {
    return Run({kPamtester, service, "nobody", "chauthtok"}, env.data(), input).cpu_seconds;
  };
  // Each module must accept the password, or its cost is that of a refusal.
  for (const char* service : {"tarvok", "pwquality"}) {
    const std::string command =
        "LD_PRELOAD=" + wrapper + " PAM_WRAPPER=1 PAM_WRAPPER_SERVICE_DIR=" + services.string() +
        " " + kPamtester + " " + service + " nobody chauthtok <" + input + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "pam_bench: the %s service refused the password\n", service);
      return 1;
    }
  }

  std::vector<double> tarvok_cost, pwquality_cost, floor;
  change("permit-only");  // warm-up
  change("tarvok");
  change("pwquality");
  for (int round = 0; round < kRounds; ++round) {
    const double base = change("permit-only");
    const double tarvok = change("tarvok");
    const double pwq = change("pwquality");
    floor.push_back(base);
    tarvok_cost.push_back(tarvok - base);
    pwquality_cost.push_back(pwq - base);
  }
  const double tarvok = Median(tarvok_cost), pwq = Median(pwquality_cost);
  std::printf("pam_permit only: %.2f ms CPU per change (subtracted)\n", Median(floor) * 1e3);
  std::printf("pam_tarvok: %.2f ms, pam_pwquality: %.2f ms CPU added per change\n", tarvok * 1e3,
              pwq * 1e3);
  std::printf("pam_tarvok / pam_pwquality: %.2f (medians of %d rounds)\n", tarvok / pwq, kRounds);
  return 0;
}
