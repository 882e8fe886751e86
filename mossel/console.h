// The two console streams of mossel: everything it prints goes through one
// of them, converted to the console's character set.
#pragma once

#include <boost/iostreams/filtering_stream.hpp>

extern boost::iostreams::filtering_ostream console_out;
extern boost::iostreams::filtering_ostream console_err;

// Gives each stream its conversion filter and device: standard output and
// standard error. The conversion goes from the program's character set to
// the console's; both are the locale's unless the environment variables
// MOSSEL_ANSI_CHARSET and MOSSEL_OEM_CHARSET name others. The streams are
// usable (unconverted) even when the table cannot be built, which then
// throws std::runtime_error. Lines of console_err, and of console_out on a
// terminal, are shown as soon as they end (see end_line).
void open_console_streams();

// The error number of the first write to standard output that failed, 0
// while none has.
int console_out_failure();
