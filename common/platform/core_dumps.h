// Keeps the process from writing a core file when it crashes, so that
// passwords and word lists in its memory never land on disk that way.
#pragma once

// Sets both limits for core files to 0, so that nothing the process runs
// later can raise them again, and makes the process non-dumpable: no core
// file, and no other process of the same user may read its memory through
// ptrace or /proc. The process still reads its own /proc files, so the
// fault report keeps working. Throws SystemError when the system refuses.
void DisableCoreDumps();
