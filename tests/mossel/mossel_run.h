// Running the built mossel program on a scratch folder, for the tests that
// drive it as a user would.
#pragma once

#include <string>
#include <vector>

#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"

using Args = std::vector<std::string>;

inline const std::string kMossel = std::string(PROGRAMS_BINARY_DIR) + "/mossel/mossel";

// The three lines that head help, version and every error report, from the
// values the build embeds in mossel.
inline const std::string kVersionHeader =
    "mossel " TARVOK_FILE_VERSION "\n" TARVOK_COPYRIGHT "\n\n";

// Replaces every "{d}" with the scratch folder.
std::string InDir(std::string text, const TempDir& dir);

// Runs mossel with `args`, each "{d}" replaced by the scratch folder.
ProgramRun RunMossel(const Args& args, const TempDir& dir, const Args& extra_env = {});
