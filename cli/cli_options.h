// The command line of tarvok-cli: what to do, the generation settings and
// the output choices.
#pragma once

#include <functional>
#include <string>

#include "common/filter/served_filter_options.h"
#include "engine/generation_settings.h"

struct CliOptions {
  // Generate makes passwords; Check screens and rates the passwords of a list.
  enum class Action { Generate, Check, Help, Version, ListSites };
  Action action = Action::Generate;
  GenerationSettings settings;  // the generator window's first-run defaults
  bool tsv = false;
  bool guesses = true;  // for Check: the zxcvbn estimate (off with --no-estimate or --no-quality)
  unsigned jobs = 1;    // for Check: the threads that check, one per core unless --jobs says
  std::string check_list;      // for Check: the file of passwords, "-" for standard input
  std::string help;            // the option listing, for Help
  ServedFilterOptions served;  // how a --filter URL is read
};

// The settings of the preset of that name, or null when there is none.
using PresetLookup = std::function<const GenerationSettings*(const std::string& name)>;

// Parses argv. With --preset the settings start from the preset's, found
// through `find_preset`, and the options given override them. Throws
// boost::program_options::error (or a subclass) for an unknown option, a
// stray argument, a malformed value, an empty filter name, a text that is
// too long or not UTF-8, an option Check has no use for, an option only
// Check has a use for without it, or an unknown preset.
CliOptions ParseCommandLine(int argc, const char* const argv[],
                            const PresetLookup& find_preset = {});
