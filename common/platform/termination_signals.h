// SIGTERM and SIGINT (logout, Ctrl+C in a terminal) turned into a request to
// stop, so that the program ends through its normal path instead of being
// killed in the middle of its work: as a byte on a pipe that an event loop
// watches, or as a flag that a long loop asks between its steps and whose
// pipe a wait watches.
//
// Each handler resets itself when it runs: the first signal asks the program
// to stop, a second one of the same kind has its default effect, so a
// program that no longer reacts can still be stopped. One pipe or flag at a
// time per process.
#pragma once

class TerminationSignalPipe {
 public:
  // Installs the handlers; throws SystemError when the pipe or a handler
  // cannot be made.
  TerminationSignalPipe();
  // Puts the previous handlers back and closes the pipe.
  ~TerminationSignalPipe();
  TerminationSignalPipe(const TerminationSignalPipe&) = delete;
  TerminationSignalPipe& operator=(const TerminationSignalPipe&) = delete;

  // Readable once a termination signal has arrived; never blocks.
  int read_descriptor() const noexcept { return m_read; }
  // Empties the pipe; true when a signal had arrived since the last call.
  bool TakeSignal() noexcept;

 private:
  int m_read = -1;
  int m_write = -1;
};

class TerminationSignalFlag {
 public:
  // Installs the handlers; throws SystemError when the pipe or a handler
  // cannot be made.
  TerminationSignalFlag();
  // Puts the previous handlers back and closes the pipe.
  ~TerminationSignalFlag();
  TerminationSignalFlag(const TerminationSignalFlag&) = delete;
  TerminationSignalFlag& operator=(const TerminationSignalFlag&) = delete;

  // The number of the first termination signal that arrived since the flag
  // was made, 0 while none has. Costs one memory read.
  int Arrived() const noexcept;
  // Readable from the first signal on, for a wait (poll) that must end
  // with it: interrupted calls go on, so a blocked read would not.
  int descriptor() const noexcept { return m_pipe.read_descriptor(); }

 private:
  TerminationSignalPipe m_pipe;
};
