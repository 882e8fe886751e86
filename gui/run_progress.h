// The window a long generation run shows over the main window: how many of
// the passwords are made, and a Cancel button. Modal, so that nothing the
// run depends on can change while it lasts.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

// Object names: the window "runProgress", its text "progressText", the bar
// "progressBar", the button "cancel".
class RunProgressDialog : public QDialog {
 public:
  RunProgressDialog(std::uint32_t count, QWidget* owner);

  // Shows that `made` of the passwords are done.
  void SetMade(std::uint32_t made);
  // True once the user asked to stop: Cancel, Escape or the close button.
  bool CancelRequested() const { return m_cancelRequested; }

  // The run ends the window by destroying it; until then every way of
  // closing it only asks the run to stop, so the main window stays blocked
  // until the run has ended.
  void done(int result) override;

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
