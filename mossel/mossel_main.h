// The entry function of mossel: runs one command from the command line and
// turns every failure into a report on the error stream and exit code 4.
#pragma once

int mossel_main(int argc, const char* const argv[]);
