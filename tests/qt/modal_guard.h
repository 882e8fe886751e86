// Answers the modal windows a Qt test expects and fails the test at once on
// any other, so that no test waits for a click that never comes:
//
//   ModalGuard guard;
//   guard.Expect()                              // the next modal: noted, then closed
//       .Expect([](QWidget& modal) { ... })     // checked (or a button pressed), then closed
//       .ThenRun([] { ... });                   // then, with no modal open, a step
//   ... run the code that opens them ...
//   EXPECT_EQ(guard.seen()[0].title, "Options Error");
//
// Expectations and steps are taken in the order given. The guard looks for
// the active modal window every few milliseconds of any running event loop.
// A modal window that comes when none is expected is recorded as a test
// failure and closed. When the deadline passes, the guard fails the test and
// closes every window, which ends the run of a program's main window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "tests/qt/qt_printers.h"

class ModalGuard : public QObject {
 public:
  using Answer = std::function<void(QWidget& modal)>;
  // Whether the guard closes an expected window after its answer.
  enum class After { Close, LeaveOpen };

  // What the guard saw of a modal window when it appeared.
  struct Seen {
    QString class_name;  // the Qt class, e.g. "QMessageBox"
    QString object_name;
    QString title;
    QString text;   // a message box's text; empty for other windows
    int icon = 0;   // a message box's QMessageBox::Icon; 0 for other windows
    QString owner;  // object name of the owning window; empty when it has none
    bool has_owner = false;
  };

  explicit ModalGuard(std::chrono::milliseconds deadline = std::chrono::seconds(60));
  // Fails the test for expected windows and steps that never came.
  ~ModalGuard() override;

  // Expects a modal window next. `answer` checks it and may close it itself;
  // otherwise the guard closes it, unless told to leave it open (it then
  // counts as answered while it stays open).
  ModalGuard& Expect(Answer answer = {}, After after = After::Close);
  // Runs `step` next, as soon as no modal window waits for an answer. A step
  // may open modal windows itself; they are answered like any other.
  ModalGuard& ThenRun(std::function<void()> step);

  const std::vector<Seen>& seen() const { return m_seen; }

 protected:
  // Forgets a handled window when it hides, so that a kept dialog shown
  // again is answered again, even when no poll ran in between.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    Answer answer;  // set for an expected window
    After after = After::Close;
    std::function<void()> step;  // set for a step
  };
  void Check();

  QTimer m_timer;
  std::chrono::steady_clock::time_point m_deadline;
  std::deque<Item> m_items;
  // Modal windows seen and still shown, answered or being answered.
  std::vector<QPointer<QWidget>> m_handled;
  std::vector<Seen> m_seen;
};
