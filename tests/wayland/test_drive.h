// The window driven from inside, for the test that runs tarvok's entry
// function under a compositor where no outside tool can press its keys (a
// headless Wayland compositor). Once the main window is shown, the drive
// generates passwords, copies them with Select All and Copy and reads the
// clipboard back, opens the About box and closes it, opens the File menu and
// the context help of the count and closes them, and ends the program
// through File > Exit. With TARVOK_DRIVE_SYNC naming a folder, it also
// waits at checkpoints for another client to read the clipboard: it makes
// the file CHECKPOINT there and goes on once CHECKPOINT.read exists, after
// the copy ("copied"), once its time is up ("cleared") and, through AfterExit,
// once the entry function has returned ("exited"). It prints one line per thing it
// saw on standard output ("platform wayland", "generated <password>",
// "clipboard <line>", "dialog <title>", "menu <title>", "popup shown", "checkpoint <name>",
// "cleared <text>") for the test to check, and "waiting <what>" before each wait, so that a run the
// test's time limit ends shows where it stood.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class CTarvokDlg;

class TestDrive : public QObject {
 public:
  // Waits for the main window that the entry function will show; the
  // application object must exist.
  TestDrive();

  // Runs the "exited" checkpoint in a loop of its own, while the
  // application's connection to the display still stands.
  void AfterExit();

 private:
  // Runs `next` at once without a sync folder, else once the other client
  // has read at checkpoint `name`.
  void Checkpoint(const char* name, std::function<void()> next);
  void ClearOnTime();
  // Runs `step` once `ready` holds, checking at every tick of the loop's
  // timer; the test's own time limit ends a drive that never gets there.
  void When(const char* what, std::function<bool()> ready, std::function<void()> step);
  void Generate();
  void Copy();
  void OpenAbout();
  // `tries` counts the openings a compositor dismissed so far.
  void OpenMenu(int tries = 0);
  void OpenContextHelp();

  // The main window, once it is shown; it outlives the drive's last step.
  CTarvokDlg* m_window = nullptr;
  QString m_syncFolder;  // empty: no checkpoints
  QTimer m_poll;
  std::function<bool()> m_ready;
  std::function<void()> m_step;
};
