// Keeps the process from writing a core file when it crashes, so that
// passwords in its memory never land on disk that way.
#pragma once

// Sets the soft limit for core files to 0; the hard limit stays, and the
// process stays dumpable, so the fault report and debuggers keep working.
// Throws CWin32Error when the system refuses.
void DisableCoreDumps();
