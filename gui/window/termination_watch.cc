/*
 * The notifier wakes the event loop on the pipe, so `m_quit` runs outside the signal handler.
 */
#include "gui/window/termination_watch.h"

TerminationWatch::TerminationWatch(std::function<void()> quit)
    : m_notifier(m_pipe.read_descriptor(), QSocketNotifier::Read), m_quit(std::move(quit)) {
  connect(&m_notifier, &QSocketNotifier::activated, this, [this] {
    if (m_pipe.TakeSignal()) m_quit();
  });
}
