#include "gui/window/dialog_focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Whether `widget` is `window` or lies in a window that `window` owns.
bool BelongsTo(const QWidget* widget, const QWidget& window) {
  for (; widget != nullptr; widget = widget->parentWidget())
    if (widget == &window) return true;
  return false;
}

}  // namespace

DialogFocusReturn::DialogFocusReturn(QWidget& window) : m_window(window) {
  qApp->installEventFilter(this);
}

DialogFocusReturn::~DialogFocusReturn() { qApp->removeEventFilter(this); }

bool DialogFocusReturn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Hide) return false;
  const auto* dialog = qobject_cast<QWidget*>(watched);
  if (dialog == nullptr || !dialog->isWindow() || dialog->windowType() != Qt::Dialog ||
      dialog->parentWidget() == nullptr) {
    return false;
  }
  // The dialog's owner takes the keyboard back (a message box over a file
  // dialog gives it to the file dialog), unless the user has gone on to
  // another window meanwhile.
  QWidget* owner = dialog->parentWidget()->window();
  const QWidget* active = QApplication::activeWindow();
  if (BelongsTo(owner, m_window) && owner->isVisible() && !owner->isMinimized() &&
      (active == nullptr || active == dialog)) {
    owner->activateWindow();
  }
  return false;
}
