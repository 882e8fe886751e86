// Runs a program of the build as a user would, without a shell, and keeps
// what it printed and how it ended.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  std::string out;
  std::string err;
  // The exit status; 128 plus the signal's number when a signal ended it,
  // -1 when it could not be started.
  int exit_code = -1;
};

// Runs `program` with `args` (any bytes pass through as they are) in the
// environment of this process, where each "NAME=value" of `extra_env` wins
// over a variable of the same name.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env = {});
