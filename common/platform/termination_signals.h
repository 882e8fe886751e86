// SIGTERM and SIGINT (logout, Ctrl+C in a terminal) as a byte on a pipe, so
// that an event loop can watch the pipe and end the program through its
// normal quit path instead of being killed in the middle of its work.
#pragma once

class TerminationSignalPipe {
 public:
  // Installs the handlers; throws CWin32Error when the pipe or a handler
  // cannot be made. One pipe at a time per process.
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
