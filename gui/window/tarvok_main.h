// The entry function of tarvok: prepares the process, loads the settings,
// parses the command line, shows the main window, performs at most one
// command-line action, runs the event loop and saves the settings. It is the
// one place where an exception that nothing else handled is shown to the
// user; the program then ends with exit code 1 without saving.
#pragma once

// Returns the exit code: 0 after a normal run, 1 after a caught exception,
// the system's error number when the program's own file cannot be named.
// Uses the application object that exists (it must be an Application) or
// makes one for the run.
int TarvokMain(int argc, char** argv);
