/*
 * Starts mossel through RunProgram once InDir has expanded each argument.
 */
#include "tests/mossel/mossel_run.h"

std::string InDir(std::string text, const TempDir& dir) {
  // The folder's path must not contain "{d}" itself, since each search restarts at the front.
  for (std::size_t at; (at = text.find("{d}")) != std::string::npos;) {
    text.replace(at, 3, dir.Path());
  }
  return text;
}

ProgramRun RunMossel(const Args& args, const TempDir& dir, const Args& extra_env) {
  Args args_in_dir;
  for (const std::string& arg : args) args_in_dir.push_back(InDir(arg, dir));
  return RunProgram(kMossel, args_in_dir, extra_env);
}
