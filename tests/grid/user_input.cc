/*
 * Builds key and mouse events and passes them to a widget with sendEvent, so its handlers have run
 * by the time a helper returns. Clicks are pairs of press and release; the wait loop at the end
 * runs whatever the handlers left queued.
 */
#include "user_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             const QString& text) {
  QKeyEvent event(type, key, modifiers, text);
  QApplication::sendEvent(widget, &event);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

void KeyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QString text;
  // Only a letter without Control carries text: Key_C gives "c", while Control with Key_C is sent
  // with an empty text.
  if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ControlModifier)) {
    text = QChar('a' + (key - Qt::Key_A));
  }
  SendKey(widget, QEvent::KeyPress, key, modifiers, text);
  SendKey(widget, QEvent::KeyRelease, key, modifiers, text);
}

void KeyClicks(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    // Qt numbers letter keys by their capitals, so "a" goes out as key 0x41 with the text "a".
    const int key = character.toUpper().unicode();
    SendKey(widget, QEvent::KeyPress, key, {}, character);
    SendKey(widget, QEvent::KeyRelease, key, {}, character);
  }
}

void MouseClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers) {
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
}

void MouseDoubleClick(QWidget* widget, QPoint at) {
  MouseClick(widget, at);
  // Qt sends the double-click event in place of the second press, so only a release follows it.
  SendMouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, {});
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton, {});
}

bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.hasExpired(5000)) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}
