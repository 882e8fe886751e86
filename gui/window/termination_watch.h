// Ends the program through its normal quit path when SIGTERM or SIGINT
// arrives (logout, Ctrl+C in the terminal), so its settings are saved.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>

#include "common/platform/termination_signals.h"

class TerminationWatch : public QObject {
 public:
  // `quit` runs on the event loop once a signal has arrived.
  explicit TerminationWatch(std::function<void()> quit);

 private:
  TerminationSignalPipe m_pipe;
  QSocketNotifier m_notifier;
  std::function<void()> m_quit;
};
