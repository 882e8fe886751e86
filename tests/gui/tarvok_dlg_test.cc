// The main window's frame: menu, Auto-delete, context help.
#include "gui/tarvok_dlg.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "gui/help.h"

namespace {

QLabel* VisiblePopup() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "helpPopup" && widget->isVisible())
      return qobject_cast<QLabel*>(widget);
  }
  return nullptr;
}

TEST(MainWindow, HasTheMenusOfTheProgramWithExportAndPrintGreyedAtFirst) {
  Prefs prefs;
  CTarvokDlg window(prefs);
  EXPECT_EQ(window.windowTitle(), "Tarvok");
  EXPECT_FALSE(window.windowIcon().isNull());
  const QList<QAction*> menus = window.menuBar()->actions();
  QStringList titles;
  for (const QAction* menu : menus) titles << menu->text();
  EXPECT_EQ(titles,
            QStringList({"&File", "&Edit", "", "&Help"}));  // the gap puts Help on the right
  struct Item {
    int command;
    const char* text;
    const char* shortcut;
    bool enabled;
  };
  const Item kItems[] = {
      {32771, "Export...", "Ctrl+E", false},
      {57607, "&Print...", "Ctrl+P", false},
      {32776, "Check user's passwords", "", true},
      {32770, "E&xit\tAlt+X", "", true},
      {57634, "Copy", "Ctrl+C", true},
      {57633, "&Delete", "Ctrl+D", true},
      {57642, "Select All", "Ctrl+A", true},
      {32773, "Auto-delete", "", true},
      {130, "About Tarvok", "", true},
      {131, "More help", "", true},
  };
  for (const Item& item : kItems) {
    const QAction* action = window.CommandAction(item.command);
    ASSERT_NE(action, nullptr) << item.command;
    EXPECT_EQ(action->text(), item.text);
    EXPECT_EQ(action->shortcut(), QKeySequence(item.shortcut)) << item.command;
    EXPECT_EQ(action->isEnabled(), item.enabled) << item.command;
  }
}

TEST(MainWindow, AutoDeleteTogglesItsCheckMarkAndGoesBackToTheSettings) {
  Prefs prefs;
  prefs.AutoDelete = 1;
  {
    CTarvokDlg window(prefs);
    QAction* auto_delete = window.CommandAction(32773);
    EXPECT_TRUE(auto_delete->isChecked());
    auto_delete->trigger();
    EXPECT_FALSE(auto_delete->isChecked());
    auto_delete->trigger();
    auto_delete->trigger();
    EXPECT_FALSE(auto_delete->isChecked());
  }
  EXPECT_EQ(prefs.AutoDelete, 0u);
}

// A right click on a control with a topic shows its popup at the click; on
// a spot without one nothing opens.
TEST(MainWindow, ARightClickShowsTheControlsHelpText) {
  Prefs prefs;
  CTarvokDlg window(prefs);
  window.show();
  auto* exit = window.findChild<QPushButton*>("8");
  const QPoint on_exit = exit->mapToGlobal(exit->rect().center());
  QContextMenuEvent click(QContextMenuEvent::Mouse, exit->rect().center(), on_exit);
  QApplication::sendEvent(exit, &click);
  QLabel* popup = VisiblePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->text(), "Ends tarvok and keeps its settings for the next start.");
  CloseHelpWindows();

  QWidget* client = window.findChild<QWidget*>("client");
  QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, QPoint(5, 5),
                              client->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(client, &elsewhere);
  EXPECT_EQ(VisiblePopup(), nullptr);
}

}  // namespace
