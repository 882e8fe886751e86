// The main window's keys as a desktop user expects them from every control:
// the menu commands that no control needs for itself (Export, Print, Quit)
// reach the window even from a text field, which would take Ctrl+E and
// Ctrl+P as editing keys; and in a text field Ctrl+D deletes the character
// after the cursor, as fields know it, instead of the whole list.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

class WindowKeys : public QObject {
 public:
  // Watches the keys of `window`'s controls; `window_wide` are the keys of
  // the commands that every control leaves to the window.
  WindowKeys(QWidget& window, QList<QKeySequence> window_wide);
  ~WindowKeys() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& m_window;
  QList<QKeySequence> m_windowWide;
};
