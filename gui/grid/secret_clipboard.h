// The clipboard as a grid of passwords uses it: what goes there is marked
// as secret for clipboard managers, and it is cleared a while later and when
// the program ends, as long as it still holds what was put there. Clearing
// offers an empty text, marked secret too, rather than dropping the offer:
// a clipboard manager that keeps the last text of a program that let go of
// the clipboard then keeps nothing. On Wayland a compositor takes a new
// offer only with the serial of an input event newer than that of the offer
// it holds, so a clearing due before the user's next key or click in the
// window empties the offer in place, and replaces it at that input.
#pragma once

#include <QObject>
#include <QString>

class QMimeData;
#include <QTimer>

class SecretClipboard : public QObject {
  Q_OBJECT

 public:
  // The MIME type and value by which clipboard managers and password
  // managers recognise a secret that they must not keep in their history.
  static constexpr char kHintType[] = "x-kde-passwordManagerHint";
  static constexpr char kHintValue[] = "secret";
  static constexpr int kDefaultClearSeconds = 10;

  explicit SecretClipboard(QObject* parent = nullptr);
  // Clears the clipboard when it still holds what was put there last; an
  // offer only emptied in place is dropped.
  ~SecretClipboard() override;
  SecretClipboard(const SecretClipboard&) = delete;
  SecretClipboard& operator=(const SecretClipboard&) = delete;

  // Seconds from a Put to the clearing; 0 never clears on time. A clearing
  // already due keeps its time.
  void SetClearSeconds(int seconds);
  int ClearSeconds() const { return m_clearSeconds; }

  // Puts `text` on the clipboard as plain text marked secret, and starts
  // the time to its clearing afresh.
  void Put(const QString& text);

  // Empties the clipboard when it still holds the text of the last Put;
  // what another program (or the user) put there since stays. On Wayland,
  // with no input event since the Put, empties the offer in place.
  void ClearIfOurs();

  // Whether clearing needs an input event after the copy on this platform
  // (Wayland).
  static bool ClearingNeedsInput();

  // Whether a clearing is due, and in how many
  // milliseconds in all.
  bool ClearPending() const { return m_timer.isActive(); }
  int ClearInterval() const { return m_timer.interval(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether the clipboard still holds what the last Put offered.
  bool StillOurs() const;

  QTimer m_timer;
  int m_clearSeconds = kDefaultClearSeconds;
  // What the last Put offered, while the clipboard may still hold it.
  const QMimeData* m_offered = nullptr;
  bool m_inputSinceOffer = false;
  bool m_emptiedInPlace = false;  // to be replaced at the next input
};
