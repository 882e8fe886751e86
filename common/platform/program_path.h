// Where the running program's file is: its path for showing, and a name that
// opens the very file that is running.
#pragma once

#include <string>

// A name that opens the running program's own file, even when the file at its
// path has since been replaced or deleted.
inline constexpr char kRunningProgramFile[] = "/proc/self/exe";

// The full path of the running program's file, however long; throws
// SystemError when the system does not tell it.
std::string ProgramPath();

// The name the program was started by, without its folder ("tarvok-cli"),
// for the start of its messages.
const char* ProgramName();
