// The application object of tarvok. Qt lets no exception pass through its
// event loop, so every event is delivered inside a handler here: an
// exception that escapes a slot or an event handler (a processor fault
// included, and one a run's worker carried over) is kept, every running
// event loop (nested modal ones too) is told to end, and the entry function
// rethrows it into its catch chain. A loop started while they end returns
// at once, so a command that goes on after its dialog only runs to its end.
#pragma once

#include <QApplication>

#include <exception>

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  // The running application object; null when there is none or when it is
  // not of this class.
  static Application* instance();

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs the main event loop until the program quits; returns its exit code.
  int RunMainLoop();
  // Ends the main event loop, and every loop running inside it, with `code`;
  // nothing when the main loop is not running.
  void QuitMainLoop(int code);

  // The exception that ended the event loops, handed out once; null when
  // none escaped.
  std::exception_ptr TakeFailure();

 private:
  // Ends every running event loop after a failure.
  void EndEventLoops();

  std::exception_ptr m_failure;
  bool m_mainLoopRunning = false;
};
