/*
 * Puts text on the clipboard together with a secret hint and takes it back when a single-shot
 * timer fires or the object is destroyed. Both ways end in ClearIfOurs, which first compares the
 * clipboard with the remembered text and the hint.
 */
#include "gui/grid/secret_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <utility>

SecretClipboard::SecretClipboard(QObject* parent) : QObject(parent) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &SecretClipboard::ClearIfOurs);
}

SecretClipboard::~SecretClipboard() { ClearIfOurs(); }

void SecretClipboard::SetClearSeconds(int seconds) { m_clearSeconds = std::max(seconds, 0); }

void SecretClipboard::Put(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  data->setData(kHintType, kHintValue);
  QGuiApplication::clipboard()->setMimeData(data.release());
  m_text = text;
  m_put = true;
  // Starting a running timer restarts it, so a second Put gets its full time; with 0 seconds a
  // clearing left from an earlier Put is called off.
  if (m_clearSeconds > 0) {
    m_timer.start(m_clearSeconds * 1000);
  } else {
    m_timer.stop();
  }
}

void SecretClipboard::ClearIfOurs() {
  m_timer.stop();
  // The exchange lets one Put lead to one attempt at most. The destructor may run after the
  // application object is gone, and then there is no clipboard to ask.
  if (!std::exchange(m_put, false) || QGuiApplication::instance() == nullptr) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* held = clipboard->mimeData();
  if (held == nullptr || held->text() != m_text || held->data(kHintType) != kHintValue) return;
  clipboard->clear();
  m_text.clear();
}
