// tarvok-cli --check: the passwords of a list screened and rated like those
// the user types in the window, one tab-separated record each.
#pragma once

#include "cli/cli_options.h"
#include "common/platform/termination_signals.h"

// Exit code of a check where some password is BAD or UNSAFE.
inline constexpr int kFlaggedExitCode = 3;

// Reads options.check_list line by line (LF or CRLF; empty lines skipped)
// and prints for each password: status (with a filter), the password, an
// empty hyphenated field, bits and percent (unless quality is off), empty
// entropy fields and the zxcvbn estimate of the guesses. Returns
// 0 when no password is BAD or UNSAFE, kFlaggedExitCode when one is, 1 after
// a filter failure, which it has reported. Stops before the next line once
// `stop` has a signal. A list that cannot be opened or read throws.
int CheckPasswords(const CliOptions& options, const TerminationSignalFlag& stop);
