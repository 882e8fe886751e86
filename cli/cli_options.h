// The command line of tarvok-cli: generation settings and output choices.
#pragma once

#include <string>

#include "engine/generation_settings.h"

struct CliOptions {
  enum class Action { Generate, Help, Version };
  Action action = Action::Generate;
  GenerationSettings settings;  // the generator window's first-run defaults
  bool tsv = false;
  std::string help;  // the option listing, for Help
};

// Parses argv. Throws boost::program_options::error (or a subclass) for an
// unknown option, a malformed value or a text that is too long.
CliOptions ParseCommandLine(int argc, const char* const argv[]);
