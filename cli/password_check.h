// tarvok-cli --check: the passwords of a list screened and rated like those
// the user types in the window, one tab-separated record each.
#pragma once

#include "cli/cli_options.h"
#include "cli/list_line.h"
#include "common/platform/termination_signals.h"

// Exit code of a check where some password is BAD or UNSAFE.
inline constexpr int kFlaggedExitCode = 3;

// Reads options.check_list line by line (LF or CRLF; empty lines skipped; a
// FIFO is waited for like a pipe) and prints for each password, in the
// list's order: status (with a filter), the password (escaped), an empty
// hyphenated field, bits and percent (unless quality is off), empty entropy
// fields and the zxcvbn estimate of the guesses (unless options.guesses is
// off). The passwords are checked on options.jobs threads. A line longer
// than kMaxPasswordLine, or one that holds a CR other than that of its CR
// LF, is named by its number on standard error and skipped. A list that
// starts with a byte-order mark is refused before anything is checked, and
// one with a NUL byte (UTF-16 text, say) at that line. Returns 0 when every
// line was checked and no password is BAD or UNSAFE, kFlaggedExitCode when
// one is, 1 when a line was skipped or refused or after a filter failure,
// which it has reported with the number of the line it stopped at, after
// the records of the lines before it.
// Once `stop` has a signal, reads no more and checks no further line than
// the one each thread is at; prints the records of the lines up to the
// first one not checked. The records of the lines read go out before it
// waits for more input. A list that cannot be opened or read throws.
int CheckPasswords(const CliOptions& options, const TerminationSignalFlag& stop);
