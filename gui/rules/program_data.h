// Where tarvok finds the data it ships (help, translations): in a folder
// beside the program in the build tree, and under share/tarvok when
// installed.
#pragma once

#include <optional>
#include <string>

// <program folder>/<name>, else <program folder>/../share/tarvok/<name>: the
// first that holds the regular file `marker`; nullopt when neither does.
std::optional<std::string> FindProgramDataFolder(const std::string& program_file,
                                                 const std::string& name,
                                                 const std::string& marker);
