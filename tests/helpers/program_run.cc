#include "tests/helpers/program_run.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>

extern char** environ;

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  return text;
}

// Pointers to the texts, ending in a null pointer, as exec takes them.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env) {
  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // The environment takes the first of two entries of one name.
  std::vector<std::string> env_text(extra_env);
  for (char** variable = environ; *variable != nullptr; ++variable)
    env_text.emplace_back(*variable);
  std::vector<char*> argv = NullTerminated(argv_text);
  std::vector<char*> env = NullTerminated(env_text);

  File out(std::tmpfile(), std::fclose), err(std::tmpfile(), std::fclose);
  ProgramRun run;
  if (out == nullptr || err == nullptr) {
    run.err = "no temporary files for the output of " + program;
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), 2);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.err = "cannot start " + program;
    return run;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) {
    run.err = "lost " + program;
    return run;
  }
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadAll(out.get());
  run.err = ReadAll(err.get());
  return run;
}
