// The window a long generation run shows beside the main window: how many of
// the passwords are made, and a Cancel button. It is not modal: the main
// window stays usable while the run goes on, and its close button cancels
// the run too.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

// Object names: the window "runProgress", its text "progressText", the bar
// "progressBar", the button "cancel".
class RunProgressDialog : public QDialog {
  Q_OBJECT

 public:
  RunProgressDialog(std::uint32_t count, QWidget* owner);

  // Shows that `made` of the passwords are done.
  void SetMade(std::uint32_t made);

  // The run ends the window by destroying it; until then every way of
  // closing it (Cancel, Escape, the close button) only asks the run to stop.
  void done(int result) override;

 signals:
  // The user asked the run to stop; sent once.
  void CancelRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RequestCancel();

  std::uint32_t m_count;
  bool m_cancelRequested = false;
  QLabel* m_text;
  QProgressBar* m_bar;
  QPushButton* m_cancel;
};
