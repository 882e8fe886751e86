#include "common/platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

#include "common/platform/system_error.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The first signal that arrived, 0 while none has: an atomic, as the
// handler may run on any thread and other threads ask it (lock-free, so
// safe in a handler).
std::atomic<int> g_arrived{0};
static_assert(std::atomic<int>::is_always_lock_free);
// The write end of the pipe for the handler; -1 while no pipe exists.
volatile sig_atomic_t g_write_end = -1;
struct sigaction g_previous[std::size(kSignals)];

void OnTerminationSignal(int signal_number) {
  const int saved_errno = errno;
  int none = 0;
  g_arrived.compare_exchange_strong(none, signal_number);
  if (g_write_end >= 0) {
    const char byte = 1;
    // A full pipe already holds a request; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = ::write(g_write_end, &byte, 1);
  }
  errno = saved_errno;
}

// Interrupted system calls go on (SA_RESTART), so a signal never cuts a
// write short.
void InstallHandlers() {
  g_arrived = 0;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
      const SystemError error;
      while (i-- > 0) ::sigaction(kSignals[i], &g_previous[i], nullptr);
      throw error;
    }
  }
}

void RestoreHandlers() noexcept {
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &g_previous[i], nullptr);
}

}  // namespace

TerminationSignalPipe::TerminationSignalPipe() {
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw SystemError();
  m_read = ends[0];
  m_write = ends[1];
  g_write_end = m_write;
  try {
    InstallHandlers();
  } catch (...) {
    g_write_end = -1;
    ::close(m_read);
    ::close(m_write);
    throw;
  }
}

TerminationSignalPipe::~TerminationSignalPipe() {
  RestoreHandlers();
  g_write_end = -1;
  ::close(m_read);
  ::close(m_write);
}

bool TerminationSignalPipe::TakeSignal() noexcept {
  bool arrived = false;
  char bytes[16];
  ssize_t count;
  while ((count = ::read(m_read, bytes, sizeof bytes)) > 0 || (count < 0 && errno == EINTR)) {
    if (count > 0) arrived = true;
  }
  return arrived;
}

TerminationSignalFlag::TerminationSignalFlag() = default;

TerminationSignalFlag::~TerminationSignalFlag() = default;

int TerminationSignalFlag::Arrived() const noexcept {
  return g_arrived.load(std::memory_order_relaxed);
}
