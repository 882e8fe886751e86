/*
 * Replaces the accessible interface that Qt would give a NamedList. The first list constructed
 * registers a factory with QAccessible; when Qt needs an interface, it calls the factory, which
 * wraps the list in one that reports the current entry as value and the popup's view as its child.
 */
#include "gui/dialogs/named_list.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The list as QAccessibleWidget names a widget, with its entries as its one
// child and the actions that open and close them.
class NamedListAccessible : public QAccessibleWidget {
 public:
  explicit NamedListAccessible(NamedList& list) : QAccessibleWidget(&list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    // Only the value is answered here; the name is left to QAccessibleWidget, which takes the
    // accessible name or the buddy label's text.
    if (kind == QAccessible::Value) return List().currentText();
    return QAccessibleWidget::text(kind);
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List().view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == List().view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) {
      // Both actions toggle the popup, so the same action that opened it closes it.
      if (List().view()->isVisible()) {
        List().hidePopup();
      } else {
        List().showPopup();
      }
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  NamedList& List() const { return *static_cast<NamedList*>(widget()); }
};

QAccessibleInterface* NamedListFactory(const QString& class_name, QObject* object) {
  // Factories are asked about other classes too; null lets Qt go on to the next one.
  if (class_name != QLatin1String(NamedList::staticMetaObject.className())) return nullptr;
  auto* list = qobject_cast<NamedList*>(object);
  return list != nullptr ? new NamedListAccessible(*list) : nullptr;
}

}  // namespace

NamedList::NamedList(QWidget* parent) : QComboBox(parent) {
  // A static initializer runs once, so further lists do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(&NamedListFactory);
    return true;
  }();
  static_cast<void>(installed);
}
