#include "tests/qt/modal_guard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kPollInterval{10};

ModalGuard::Seen Describe(QWidget& modal) {
  ModalGuard::Seen seen;
  seen.class_name = modal.metaObject()->className();
  seen.object_name = modal.objectName();
  seen.title = modal.windowTitle();
  if (const auto* box = qobject_cast<QMessageBox*>(&modal)) {
    seen.text = box->text();
    seen.icon = box->icon();
  }
  if (QWidget* owner = modal.parentWidget()) {
    seen.has_owner = true;
    seen.owner = owner->window()->objectName();
  }
  return seen;
}

// Closes a window as its close button would, or ends a dialog that refuses.
void CloseWindow(QWidget* window) {
  QPointer<QWidget> alive(window);
  window->close();
  if (alive && alive->isVisible()) {
    if (auto* dialog = qobject_cast<QDialog*>(alive.data())) dialog->done(QDialog::Rejected);
  }
}

}  // namespace

ModalGuard::ModalGuard(std::chrono::milliseconds deadline)
    : m_deadline(std::chrono::steady_clock::now() + deadline) {
  connect(&m_timer, &QTimer::timeout, this, &ModalGuard::Check);
  m_timer.start(kPollInterval);
}

ModalGuard::~ModalGuard() {
  if (!m_items.empty()) {
    ADD_FAILURE() << m_items.size() << " expected modal window(s) or step(s) never came";
  }
}

ModalGuard& ModalGuard::Expect(Answer answer, After after) {
  m_items.push_back({answer ? std::move(answer) : [](QWidget&) {}, after, {}});
  return *this;
}

ModalGuard& ModalGuard::ThenRun(std::function<void()> step) {
  m_items.push_back({{}, After::Close, std::move(step)});
  return *this;
}

// Answers and steps run from a timer of their own, outside the guard's: a
// timer does not fire again while its slot runs, so a step that opens a
// modal window would otherwise never see it answered.
void ModalGuard::Check() {
  // A window that was closed is new again when it opens once more (see
  // eventFilter); one that was deleted is gone.
  m_handled.erase(std::remove_if(m_handled.begin(), m_handled.end(),
                                 [](const QPointer<QWidget>& window) { return !window; }),
                  m_handled.end());
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && (!modal->isVisible() || std::find(m_handled.begin(), m_handled.end(),
                                                            modal) != m_handled.end())) {
    modal = nullptr;  // nothing new to answer
  }
  if (modal != nullptr) {
    m_seen.push_back(Describe(*modal));
    m_handled.emplace_back(modal);
    modal->installEventFilter(this);
    Item expected;
    if (m_items.empty() || !m_items.front().answer) {
      ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className() << " \""
                    << modal->windowTitle().toStdString()
                    << "\": " << m_seen.back().text.toStdString();
    } else {
      expected = std::move(m_items.front());
      m_items.pop_front();
    }
    QTimer::singleShot(0, this, [alive = QPointer<QWidget>(modal), expected = std::move(expected)] {
      if (!alive) return;
      if (expected.answer) expected.answer(*alive);
      if (alive && alive->isVisible() && expected.after == After::Close) CloseWindow(alive);
    });
    return;
  }
  if (!m_items.empty() && m_items.front().step) {
    QTimer::singleShot(0, this, std::move(m_items.front().step));
    m_items.pop_front();
    return;
  }
  if (std::chrono::steady_clock::now() > m_deadline) {
    m_timer.stop();
    ADD_FAILURE() << "the test did not end before the modal guard's deadline";
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) CloseWindow(window);
    }
  }
}

bool ModalGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide) {
    m_handled.erase(std::remove(m_handled.begin(), m_handled.end(), watched), m_handled.end());
    watched->removeEventFilter(this);
  }
  return false;
}
