// The application object of tarvok. Qt lets no exception pass through its
// event loop, so every event is delivered inside a handler here: an
// exception that escapes a slot or an event handler (a processor fault
// included) is kept, every running event loop (nested modal ones too) is
// told to end, and the entry function rethrows it into its catch chain.
#pragma once

#include <QApplication>

#include <exception>

class QDialog;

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
  // Throws the exception that ended the event loops, if one did. Code that
  // runs a nested event loop, or processes events itself, calls it when that
  // returns, so the command stops at once. (An exception in an event that a
  // command sends directly is caught at that event; the command goes on to
  // its end, and the loops end after it.)
  static void RethrowFailure();

 private:
  // Ends every running event loop after a failure.
  void EndEventLoops();

  std::exception_ptr m_failure;
  bool m_mainLoopRunning = false;
};

// Shows `dialog` modally and returns its result, or throws the exception
// that ended its event loop.
int ExecModal(QDialog& dialog);
