// The program's standard output and standard error as the system sees them:
// whether each goes to a terminal, and unbuffered writes to them.
#pragma once

#include <cstddef>

enum class StandardStream { Output, Error };

bool IsTerminal(StandardStream stream);

// Writes all `size` bytes to `stream`, going on after an interrupted write.
// Returns 0, or the error number of a write that failed; the rest of the
// text is then dropped.
int WriteToStandardStream(StandardStream stream, const char* text, std::size_t size);

// Makes a write to a pipe whose reader has gone fail like any other refused
// write, instead of ending the process, so that a command still finishes and
// returns its own exit code when its output is cut short (`mossel ... | head`).
void KeepRunningWhenOutputCloses();
