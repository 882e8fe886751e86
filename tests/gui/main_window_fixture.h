// A main window with the settings of a first run, shown and active, and the
// helpers that drive its controls as a user does: by their numbers, clicks
// and keys.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "gui/grid/grid_ctrl.h"
#include "gui/tarvok_dlg.h"

// The settings of a first run.
inline Prefs FirstRunPrefs() {
  Prefs prefs;
  prefs.Mode = 0xF0;
  prefs.Algorithm = 1;
  prefs.ShowHyphen = 1;
  prefs.ParanoidCheck = 1;
  prefs.NumOfPass = 7;
  prefs.MinPassLen = 9;
  prefs.MaxPassLen = 11;
  prefs.AutoDelete = 1;
  prefs.CalcQuality = 1;
  prefs.ItemUnsafeFg = MakeColourRef(160, 160, 0);
  prefs.ItemBadFg = MakeColourRef(160, 0, 0);
  return prefs;
}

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
  CGridCtrl* Grid() const { return Find<CGridCtrl>(1014); }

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
  void Generate() const { Click(1035); }

  Prefs prefs = FirstRunPrefs();
  std::unique_ptr<CTarvokDlg> window;
};
