// Gives a window back the keyboard when one of its dialogs closes. The X
// server hands the focus of a closed window to its parent, which for a
// dialog is the root window: without a window manager the keys then go
// nowhere, and with one they reach the window only once the manager has
// moved the focus, so the first access key after a file dialog was lost.
#pragma once

#include <QObject>

class QWidget;

class DialogFocusReturn : public QObject {
 public:
  // Watches the dialogs that close while `window` lives.
  explicit DialogFocusReturn(QWidget& window);
  ~DialogFocusReturn() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& m_window;
};
