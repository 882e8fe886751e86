// Runs a program for a benchmark and measures it: wall time, CPU time of all
// its threads and peak resident memory.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

struct Measured {
  double seconds;      // wall time
  double cpu_seconds;  // user and system time of all its threads
  double peak_bytes;
};

inline double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// `path` as given when it is absolute; otherwise a program of the build
// tree, relative to build/ (this program runs from build/bench).
inline std::string InBuildTree(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  const std::filesystem::path bench = std::filesystem::canonical("/proc/self/exe").parent_path();
  return (bench.parent_path() / path).string();
}

using Args = std::vector<std::string>;

// Runs `args` with standard output (and error) sent to /dev/null and
// standard input from `input` (/dev/null when empty); returns its wall time
// and peak resident memory. Exit codes above `highest_exit` throw.
inline Measured Run(const Args& args, const char* const* env = environ,
                    const std::string& input = "", int highest_exit = 1) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                   O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), const_cast<char**>(env)) != 0) {
    throw std::runtime_error("cannot start " + args[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  // The peak is the child's maxrss, which a spawned process inherits from
  // this one's high-water mark: callers keep themselves small until every
  // child has run.
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) > highest_exit) {
    throw std::runtime_error(args[0] + " failed");
  }
  return {seconds, CpuSeconds(usage), usage.ru_maxrss * 1024.0};
}
