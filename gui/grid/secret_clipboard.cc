#include "gui/grid/secret_clipboard.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Offers `text` on the clipboard, marked secret; returns what the clipboard
// took, or null. The clipboard owns what it takes; a platform that cannot
// take it (Wayland without a seat) leaves it with the caller, who then frees
// it here.
const QMimeData* Offer(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  data->setData(SecretClipboard::kHintType, SecretClipboard::kHintValue);
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(data.get());
  return clipboard->mimeData() == data.get() ? data.release() : nullptr;
}

}  // namespace

SecretClipboard::SecretClipboard(QObject* parent) : QObject(parent) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &SecretClipboard::ClearIfOurs);
  if (QGuiApplication::instance() != nullptr && ClearingNeedsInput())
    qGuiApp->installEventFilter(this);
}

SecretClipboard::~SecretClipboard() {
  ClearIfOurs();
  // An offer emptied in place stays the platform's until it is replaced;
  // it is dropped now, while the application runs. The compositor ends the
  // offer at exit anyway, so the user sees the same. Qt's Wayland plugin
  // (6.4) lets go of a dropped offer's data without freeing it, so what it
  // no longer holds and has not freed is freed here.
  if (m_emptiedInPlace && StillOurs()) {
    const QPointer<QMimeData> dropped(const_cast<QMimeData*>(m_offered));
    m_offered = nullptr;
    QGuiApplication::clipboard()->clear();
    if (dropped && QGuiApplication::clipboard()->mimeData() != dropped) delete dropped.data();
  }
}

bool SecretClipboard::ClearingNeedsInput() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool SecretClipboard::eventFilter(QObject* watched, QEvent* event) {
  // The user's input, whose events carry a new serial from the compositor.
  static constexpr QEvent::Type kInputEvents[] = {
      QEvent::KeyPress,
      QEvent::MouseButtonPress,
      QEvent::TouchBegin,
  };
  if (m_offered != nullptr && qobject_cast<QWindow*>(watched) != nullptr &&
      std::find(std::begin(kInputEvents), std::end(kInputEvents), event->type()) !=
          std::end(kInputEvents)) {
    m_inputSinceOffer = true;
    if (m_emptiedInPlace) QTimer::singleShot(0, this, &SecretClipboard::ClearIfOurs);
  }
  return QObject::eventFilter(watched, event);
}

void SecretClipboard::SetClearSeconds(int seconds) { m_clearSeconds = std::max(seconds, 0); }

void SecretClipboard::Put(const QString& text) {
  m_offered = Offer(text);
  m_inputSinceOffer = false;
  m_emptiedInPlace = false;
  if (m_clearSeconds > 0) {
    m_timer.start(m_clearSeconds * 1000);
  } else {
    m_timer.stop();
  }
}

bool SecretClipboard::StillOurs() const {
  const QMimeData* held = QGuiApplication::clipboard()->mimeData();
  return held != nullptr && held == m_offered && held->data(kHintType) == kHintValue;
}

void SecretClipboard::ClearIfOurs() {
  m_timer.stop();
  if (m_offered == nullptr || QGuiApplication::instance() == nullptr) return;
  if (!StillOurs()) {
    m_offered = nullptr;
    return;
  }
  if (!ClearingNeedsInput() || m_inputSinceOffer) {
    Offer(QString());
    m_offered = nullptr;
    m_emptiedInPlace = false;
    return;
  }
  // The compositor would refuse a new offer and, once the old one is gone,
  // its own clipboard could offer the text again: the offer stays, emptied,
  // until the user's next input lets a new empty one replace it.
  // Every format goes empty, the ones the platform added beside the text too.
  auto* held = const_cast<QMimeData*>(m_offered);
  for (const QString& format : held->formats()) {
    if (format != QLatin1String(kHintType)) held->setData(format, QByteArray());
  }
  m_emptiedInPlace = true;
}
