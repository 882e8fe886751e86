/*
 * Starts a program with posix_spawn and sends its standard error, and its output unless the caller
 * gave a descriptor, to temporary files. With files instead of pipes the program does not block
 * for want of a reader, so Wait can first wait for the end and then read. m_pid carries the state:
 * it is nonzero from a successful start until Wait, and the destructor kills and reaps the program
 * it still names. A failed start does not throw; its text stays in m_failure until Wait returns it
 * as the run's error text.
 */
#include "tests/helpers/program_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// Reads with pread, which leaves alone the file offset that the program's
// descriptor shares.
std::string ReadAll(std::FILE* file) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  // Each read starts where the text so far ends, at 0, then for instance at 4096, until the end of
  // the file or an error stops the loop.
  while ((got = pread(fileno(file), buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// Pointers to the texts, ending in a null pointer, as exec takes them.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  // The pointers lead into the strings themselves, so `texts` must outlive them and stay unchanged
  // until the spawn call has used them.
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The state letter of /proc/PID/stat: R running, S sleeping, Z ended...;
// '?' when the process is gone.
char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may hold spaces or ')' itself, so the last ')'
  // counts: in "12 (a) b) S 1" the state S is two places after it.
  const std::size_t name_end = text.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= text.size() ? '?' : text[name_end + 2];
}

}  // namespace

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& args,
                               ChildStreams streams, const std::vector<std::string>& extra_env) {
  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // The environment takes the first of two entries of one name.
  std::vector<std::string> env_text(extra_env);
  for (char** variable = environ; *variable != nullptr; ++variable)
    env_text.emplace_back(*variable);
  std::vector<char*> argv = NullTerminated(argv_text);
  std::vector<char*> env = NullTerminated(env_text);

  m_err.reset(std::tmpfile());
  if (streams.output < 0) m_out.reset(std::tmpfile());
  if (m_err == nullptr || (streams.output < 0 && m_out == nullptr)) {
    m_failure = "no temporary files for the output of " + program;
    return;
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec and the signal mask is inherited, so both are set
  // explicitly for the child.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    sigaddset(&defaults, signal_number);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (streams.input >= 0) posix_spawn_file_actions_adddup2(&actions, streams.input, 0);
  posix_spawn_file_actions_adddup2(&actions,
                                   streams.output >= 0 ? streams.output : fileno(m_out.get()), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(m_err.get()), 2);
  const int spawned =
      posix_spawn(&m_pid, program.c_str(), &actions, &attributes, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    // Zero tells Wait and the destructor that there is no process to wait for or kill.
    m_pid = 0;
    m_failure = "cannot start " + program;
  }
}

StartedProgram::~StartedProgram() {
  if (m_pid == 0) return;
  // Until it is reaped, even an ended program keeps its pid, so the signal cannot reach an
  // unrelated process.
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
}

bool StartedProgram::WaitUntilBlocked() const {
  using namespace std::chrono_literals;
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < give_up) {
    const char state = StateOf(m_pid);
    if (state == 'S' || state == 'Z' || state == '?') return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

std::string StartedProgram::ErrorSoFar() const { return m_err ? ReadAll(m_err.get()) : ""; }

ProgramRun StartedProgram::Wait() {
  ProgramRun run;
  if (m_pid == 0) {
    run.err = m_failure;
    return run;
  }
  int status = 0;
  const pid_t waited = waitpid(m_pid, &status, 0);
  // Once reaped, the pid may be given to another process; clearing it keeps the destructor from
  // killing that one.
  m_pid = 0;
  if (waited < 0) {
    run.err = "lost the program";
    return run;
  }
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // A program ended by SIGKILL, signal 9, gets 128 + 9 = 137, as a shell would report it.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + run.signal;
  if (m_out) run.out = ReadAll(m_out.get());
  run.err = ReadAll(m_err.get());
  return run;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env) {
  return StartedProgram(program, args, {}, extra_env).Wait();
}

std::string CoreFileLimits(pid_t pid) {
  std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
  for (std::string line; std::getline(limits, line);) {
    const std::string name = "Max core file size";
    if (!line.starts_with(name)) continue;
    // The rest of the line holds the soft limit, the hard limit and the unit; extraction skips the
    // padding, so "  0   unlimited   bytes" gives "0 unlimited".
    std::istringstream fields(line.substr(name.size()));
    std::string soft, hard;
    fields >> soft >> hard;
    return soft + " " + hard;
  }
  return "";
}
