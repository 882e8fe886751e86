#include "gui/window/application.h"

#include <QDialog>

#include <utility>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Only the main window's close ends the run, never the last window closing.
  setQuitOnLastWindowClosed(false);
}

Application* Application::instance() {
  return dynamic_cast<Application*>(QCoreApplication::instance());
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // The first failure is the one to report; later ones follow from it.
    if (!m_failure) m_failure = std::current_exception();
    EndEventLoops();
    return true;
  }
}

int Application::RunMainLoop() {
  // A failure in an event sent before the loop (while the window was being
  // made and shown) ends the run before it starts.
  if (m_failure) return 1;
  m_mainLoopRunning = true;
  const int result = exec();
  m_mainLoopRunning = false;
  return result;
}

void Application::QuitMainLoop(int code) {
  if (m_mainLoopRunning) QCoreApplication::exit(code);
}

void Application::EndEventLoops() {
  if (m_mainLoopRunning) {
    QCoreApplication::exit(1);  // every loop of the thread, nested modal ones included
    return;
  }
  // Outside the main loop only modal dialogs run loops of their own. Ending
  // them directly keeps later loops free to run, which exit() would not:
  // until the main loop has run again, it makes every new loop return at once.
  for (QWidget* widget : topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) dialog->done(0);
  }
}

std::exception_ptr Application::TakeFailure() { return std::exchange(m_failure, nullptr); }
