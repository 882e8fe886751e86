// A main window with the settings of a first run, shown and active, and the
// helpers that drive its controls as a user does: by their numbers, clicks
// and keys. Generate waits for the run on its worker, as a user would.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gui/grid/grid_ctrl.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/prefs_store.h"
#include "gui/settings/dialog_widgets.h"
#include "gui/window/main_window.h"

inline void ExpectEveryAccessKeyOnce(const QMainWindow& window,
                                     const std::vector<QStringList>& shared = {});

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
  // The text of the field `id`: a line edit, or the text of a number field.
  QLineEdit* Edit(int id) const {
    if (auto* number = window->findChild<NumberField*>(QString::number(id))) return number->Field();
    return Find<QLineEdit>(id);
  }
  QCheckBox* Box(int id) const { return Find<QCheckBox>(id); }
  CGridCtrl* Grid() const { return Find<CGridCtrl>(kResultsGrid); }

  // A click on the control near its left end, where a box has its square.
  void Click(int id) const {
    QWidget* control = Find(id);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
  }
  // Keys go to the control, as a user's go to the control with the focus.
  void Type(int id, const QString& text) const {
    QLineEdit* edit = Edit(id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(Find(id), Qt::Key_Backspace);
    QTest::keyClicks(Find(id), text);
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

  // ExpectEveryAccessKeyOnce in every set of controls that can be enabled
  // together: with each algorithm, with the filter off and on, and with the
  // window's first preset chosen (Rename and Delete usable) and not. The
  // settings file must hold a preset.
  void ExpectEveryAccessKeyOnceInEveryState(const std::vector<QStringList>& shared = {}) const {
    auto* presets = window->findChild<QComboBox*>("presetList");
    ASSERT_GT(presets->count(), 0);
    ASSERT_EQ(presets->currentIndex(), -1);
    for (const bool chosen : {false, true}) {
      if (chosen) {
        presets->setFocus();
        QTest::keyClick(presets, Qt::Key_Down);  // chooses the first preset
        ASSERT_EQ(presets->currentIndex(), 0);
      }
      for (const int algorithm : {kPronounceableRadio, kRandomRadio, kPassphraseRadio}) {
        Click(algorithm);
        for (const bool filtering : {false, true}) {
          SCOPED_TRACE(testing::Message() << "preset " << chosen << ", algorithm " << algorithm
                                          << ", filter " << filtering);
          if (Box(kBloomBox)->isChecked() != filtering) Click(kBloomBox);
          ExpectEveryAccessKeyOnce(*window, shared);
        }
      }
    }
  }

  Prefs prefs = FirstRunPrefs();
  std::unique_ptr<CTarvokDlg> window;
};

// Checks the window's access keys as they stand: every menu item has one
// that no other item of its menu has; every label of a control and every
// button the window shows has one; and no two that are enabled share one.
// The window has more controls than its captions have letters, so where they
// run out, labels of fields may share a key, named in `shared` as groups of
// label texts: each press moves the focus on to the next field of its group,
// which is all that a field's key does. A menu, a button or a box shares
// with nothing, as its key would then only move the focus instead of acting.
inline void ExpectEveryAccessKeyOnce(const QMainWindow& window,
                                     const std::vector<QStringList>& shared) {
  const auto key_of = [](QString text) -> std::optional<QChar> {
    text.remove("&&");
    const qsizetype mark = text.indexOf('&');
    if (mark < 0 || mark + 1 >= text.size()) return std::nullopt;
    return text.at(mark + 1).toLower();
  };
  for (QAction* title : window.menuBar()->actions()) {
    const QMenu* menu = title->menu();
    if (menu == nullptr) continue;
    std::map<QChar, QString> items;
    for (const QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const std::optional<QChar> key = key_of(item->text());
      EXPECT_TRUE(key.has_value()) << item->text().toStdString() << " has no access key";
      if (key) {
        EXPECT_TRUE(items.emplace(*key, item->text()).second)
            << item->text().toStdString() << " and " << items[*key].toStdString();
      }
    }
  }
  const auto group_of = [&shared](const QString& text) {
    return std::find_if(shared.begin(), shared.end(),
                        [&text](const QStringList& group) { return group.contains(text); });
  };
  struct Owner {
    QString text;
    bool label;
  };
  std::map<QChar, Owner> owners;
  const auto claim = [&](const QString& text, bool enabled, bool label) {
    const std::optional<QChar> key = key_of(text);
    EXPECT_TRUE(key.has_value()) << text.toStdString() << " has no access key";
    if (!key || !enabled) return;
    const auto [owner, first] = owners.emplace(*key, Owner{text, label});
    const bool allowed = label && owner->second.label && group_of(text) != shared.end() &&
                         group_of(text) == group_of(owner->second.text);
    EXPECT_TRUE(first || allowed) << text.toStdString() << " and "
                                  << owner->second.text.toStdString() << " share a key";
  };
  for (QAction* menu : window.menuBar()->actions())
    if (!menu->isSeparator()) claim(menu->text(), true, false);
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    // A label names a control, and is as usable as it; a button without
    // text shows an arrow.
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
      claim(label->text(), label->buddy()->isEnabled(), true);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && !button->text().isEmpty())
      claim(button->text(), button->isEnabled(), false);
  }
  EXPECT_GE(owners.size(), 14u);
}
