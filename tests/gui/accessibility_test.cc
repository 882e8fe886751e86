// The main window as a screen reader meets it: through Qt's accessibility
// interfaces, every interactive element has a name, every control a
// description, the grid's cells say their status in words, and the focus
// moves through the controls in the order of the tab chain.
#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/grid/grid_ctrl.h"
#include "gui/settings/dialog_template.h"
#include "tests/gui/main_window_fixture.h"

namespace {

bool Interactive(const QAccessibleInterface& element) {
  switch (element.role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
      return true;
    default:
      return element.state().focusable;
  }
}

std::string Describe(QAccessibleInterface& element) {
  const QObject* object = element.object();
  return "role " + std::to_string(element.role()) + " object \"" +
         (object != nullptr ? object->objectName().toStdString() : std::string()) + "\"";
}

// Every element below `element`, depth first.
void Walk(QAccessibleInterface& element, std::vector<QAccessibleInterface*>& found, int depth = 0) {
  ASSERT_LT(depth, 30) << "the tree does not end";
  found.push_back(&element);
  for (int i = 0; i < element.childCount(); ++i) {
    QAccessibleInterface* child = element.child(i);
    ASSERT_NE(child, nullptr) << Describe(element) << " child " << i;
    Walk(*child, found, depth + 1);
  }
}

class AccessibilityTest : public MainWindowTest {
 protected:
  std::vector<QAccessibleInterface*> Elements() {
    std::vector<QAccessibleInterface*> found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
    EXPECT_NE(root, nullptr);
    if (root != nullptr) Walk(*root, found);
    return found;
  }
};

TEST_F(AccessibilityTest, NamesEveryInteractiveElementAndDescribesEveryControl) {
  prefs.settings.NumOfPass = 3;
  Open();
  Generate();
  int interactive = 0;
  for (QAccessibleInterface* element : Elements()) {
    if (!Interactive(*element) || element->state().invisible) continue;
    ++interactive;
    EXPECT_FALSE(element->text(QAccessible::Name).trimmed().isEmpty())
        << Describe(*element) << " has no name";
  }
  EXPECT_GT(interactive, 30);

  for (const DialogControl& control : kDialogControls) {
    QWidget* widget = Find(control.id);
    if (widget->focusPolicy() == Qt::NoFocus && control.id != kCountUpDown) continue;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(element, nullptr) << control.id;
    EXPECT_FALSE(element->text(QAccessible::Name).isEmpty()) << control.id;
    EXPECT_FALSE(element->text(QAccessible::Description).isEmpty()) << control.id;
  }
  // A field is named by its label, without the colon.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find(kMinLengthEdit))->text(QAccessible::Name),
            "Minimum length");
  // A number field is a spin button with its range and its number as value.
  QAccessibleInterface* count = QAccessible::queryAccessibleInterface(Find(kCountEdit));
  EXPECT_EQ(count->role(), QAccessible::SpinBox);
  ASSERT_NE(count->valueInterface(), nullptr);
  EXPECT_EQ(count->valueInterface()->minimumValue().toInt(), 1);
  EXPECT_EQ(count->valueInterface()->maximumValue().toInt(), 65536);
  EXPECT_EQ(count->valueInterface()->currentValue().toInt(), 3);
  const auto* up = Find(kCountUpDown)->findChild<QWidget*>("up");
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(const_cast<QWidget*>(up))->text(QAccessible::Name),
      "Increase Number of passwords");
  // The passphrase's list and the preset bar's list are named by their
  // labels, and their current entries are their values.
  QAccessibleInterface* capitals = QAccessible::queryAccessibleInterface(Find(kCapitalsCombo));
  EXPECT_EQ(capitals->text(QAccessible::Name), "Capitals");
  EXPECT_EQ(capitals->text(QAccessible::Value), "None");
  auto* presets = window->findChild<QWidget*>("presetList");
  ASSERT_NE(presets, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(presets)->text(QAccessible::Name), "Preset");
  EXPECT_FALSE(
      QAccessible::queryAccessibleInterface(presets)->text(QAccessible::Description).isEmpty());
}

// The password cells say in words what their image shows.
TEST_F(AccessibilityTest, TheGridsCellsSayTheirStatus) {
  prefs.settings.NumOfPass = 2;
  Open();
  Generate();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  ASSERT_NE(grid, nullptr);
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 2);
  for (int row = 0; row < 2; ++row) {
    QAccessibleInterface* cell = table->cellAt(row, 0);
    ASSERT_NE(cell, nullptr);
    const std::string password(Grid()->GetItemText(row + 1, 0));
    // No filter: a password not screened shows the question mark.
    EXPECT_EQ(cell->text(QAccessible::Description).toStdString(), "Not checked");
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), password + ", Not checked");
  }
}

// The table says which passwords it holds, and the empty new row of the
// user's-passwords mode has names in every cell.
TEST_F(AccessibilityTest, TheTableIsNamedForItsModeAndTheNewRowsCellsAreNamed) {
  Open();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->text(QAccessible::Name), "Generated passwords");
  window->CommandAction(kCheckUserPasswordsCommand)->trigger();
  EXPECT_EQ(grid->text(QAccessible::Name), "User's passwords");
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 1);
  ASSERT_EQ(table->columnCount(), 3);  // the password, its quality and its guesses
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "New password");
  for (int column = 1; column < 3; ++column)
    EXPECT_EQ(table->cellAt(0, column)->text(QAccessible::Name), "Empty") << column;
  Generate();
  EXPECT_EQ(grid->text(QAccessible::Name), "Generated passwords");
}

// Tab walks the controls in the template's order, which is the order in
// which a screen reader lists them.
TEST_F(AccessibilityTest, FocusFollowsTheTabOrder) {
  Open();
  std::vector<QWidget*> expected;
  for (const DialogControl& control : kDialogControls) {
    QWidget* widget = Find(control.id);
    if ((widget->focusPolicy() & Qt::TabFocus) != 0) expected.push_back(widget);
  }
  std::vector<QWidget*> chain;
  QWidget* widget = expected.front();
  do {
    if (std::find(expected.begin(), expected.end(), widget) != expected.end())
      chain.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != expected.front() && chain.size() <= expected.size());
  EXPECT_EQ(chain, expected);
}

}  // namespace
