// Runs a program of the build as a user would, without a shell, and keeps
// what it printed and how it ended; or starts it and lets the test act on
// it while it runs (signals, pipes, locks) before waiting for its end.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct ProgramRun {
  std::string out;
  std::string err;
  // The exit status; 128 plus the signal's number when a signal ended it,
  // -1 when it could not be started.
  int exit_code = -1;
  // The signal that ended it; 0 when it exited.
  int signal = 0;
};

// Descriptors of this process to give a started program as its standard
// input and output; -1 keeps this process's input and catches the output.
struct ChildStreams {
  int input = -1;
  int output = -1;
};

class StartedProgram {
 public:
  // Starts `program` with `args` (any bytes pass through as they are) in the
  // environment of this process, where each "NAME=value" of `extra_env`
  // wins over a variable of the same name. SIGINT, SIGTERM, SIGHUP and
  // SIGQUIT have their default actions in it, and no signal is blocked,
  // whatever the test runner set for itself.
  StartedProgram(const std::string& program, const std::vector<std::string>& args,
                 ChildStreams streams = {}, const std::vector<std::string>& extra_env = {});
  // Kills a program that is still running and waits for it.
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t pid() const { return m_pid; }
  // Waits until the program's main thread sleeps in the system (blocked in
  // a read, a write, a lock or a wait) or the program has ended; false when
  // neither happens within ten seconds.
  bool WaitUntilBlocked() const;
  // What it has written to standard error so far.
  std::string ErrorSoFar() const;
  // Waits for its end; `out` is empty when its output went elsewhere.
  ProgramRun Wait();

 private:
  using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
  File m_out{nullptr, std::fclose};
  File m_err{nullptr, std::fclose};
  pid_t m_pid = 0;  // 0 once waited for, or when it could not be started
  std::string m_failure;
};

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env = {});

// The soft and hard limits for core files of process `pid`, as
// /proc/PID/limits gives them: "0 0", "unlimited unlimited"...
std::string CoreFileLimits(pid_t pid);
