// A main window with the settings of a first run, shown and active, and the
// helpers that drive its controls as a user does: by their numbers, clicks
// and keys. Generate waits for the run on its worker, as a user would.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "gui/grid/grid_ctrl.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/prefs_store.h"
#include "gui/window/main_window.h"

class MainWindowTest : public testing::Test {
 protected:
  void Open() {
    window = std::make_unique<CTarvokDlg>(prefs);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  template <class Widget = QWidget>
  Widget* Find(int id) const {
    auto* widget = window->findChild<Widget*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
  }
  QLineEdit* Edit(int id) const { return Find<QLineEdit>(id); }
  QCheckBox* Box(int id) const { return Find<QCheckBox>(id); }
  CGridCtrl* Grid() const { return Find<CGridCtrl>(kResultsGrid); }

  // A click on the control near its left end, where a box has its square.
  void Click(int id) const {
    QWidget* control = Find(id);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
  }
  void Type(int id, const QString& text) const {
    QLineEdit* edit = Edit(id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }
  // Clicks Generate and waits until the run has ended, its messages
  // answered.
  void Generate() const {
    Click(kGenerateButton);
    WaitForRun();
  }
  void WaitForRun() const {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Running(); }, 60'000));
  }

  Prefs prefs = FirstRunPrefs();
  std::unique_ptr<CTarvokDlg> window;
};

// Fails for every key that two of the window's mnemonics claim: the menu
// titles and every label, button and group title the window shows.
inline void ExpectEachAcceleratorOnce(const QMainWindow& window) {
  std::map<QChar, QString> owners;
  const auto claim = [&](QString text) {
    text.remove("&&");
    const qsizetype mark = text.indexOf('&');
    if (mark < 0 || mark + 1 >= text.size()) return;
    const QChar key = text.at(mark + 1).toLower();
    EXPECT_TRUE(owners.emplace(key, text).second)
        << text.toStdString() << " and " << owners[key].toStdString();
  };
  for (QAction* menu : window.menuBar()->actions()) claim(menu->text());
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) claim(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) claim(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) claim(group->title());
  }
  EXPECT_GE(owners.size(), 14u);
}
