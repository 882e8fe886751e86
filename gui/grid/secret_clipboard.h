// The clipboard as a grid of passwords uses it: what goes there is marked
// as secret for clipboard managers, and it is cleared a while later and when
// the program ends, as long as it still holds what was put there.
#pragma once

#include <QObject>
#include <QString>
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
  // Clears the clipboard when it still holds what was put there last.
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
  // what another program (or the user) put there since stays.
  void ClearIfOurs();

  // Whether a clearing is due, and in how many milliseconds in all.
  bool ClearPending() const { return m_timer.isActive(); }
  int ClearInterval() const { return m_timer.interval(); }

 private:
  QTimer m_timer;
  int m_clearSeconds = kDefaultClearSeconds;
  QString m_text;  // what the last Put put there; empty once cleared
  bool m_put = false;
};
