#include "gui/window/window_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace {

const QKeySequence kDeleteNextCharacter(Qt::CTRL | Qt::Key_D);

// The text field that `widget` edits: itself, or a number field's text;
// null for other controls.
QLineEdit* TextFieldOf(QWidget& widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return edit;
  if (qobject_cast<QAbstractSpinBox*>(&widget) != nullptr)
    return widget.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  return nullptr;
}

}  // namespace

WindowKeys::WindowKeys(QWidget& window, QList<QKeySequence> window_wide)
    : m_window(window), m_windowWide(std::move(window_wide)) {
  // A field's own editor (the grid's in-place editor among them) gets the
  // keys before the window's shortcuts, so they are seen where all keys go.
  qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() { qApp->removeEventFilter(this); }

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != &m_window) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const QKeySequence pressed(key->keyCombination());
  if (event->type() == QEvent::ShortcutOverride) {
    // Not overridden: the shortcut of the command runs.
    if (m_windowWide.contains(pressed)) {
      key->ignore();
      return true;
    }
    if (pressed == kDeleteNextCharacter && TextFieldOf(*widget) != nullptr) {
      key->accept();  // the field gets the key
      return true;
    }
    return false;
  }
  if (QLineEdit* edit = TextFieldOf(*widget); edit != nullptr && pressed == kDeleteNextCharacter) {
    edit->del();
    return true;
  }
  return false;
}
