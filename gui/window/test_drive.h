// The window driven from inside, for the test that starts the program under
// a compositor where no outside tool can press its keys (a headless Wayland
// compositor). With TARVOK_TEST_DRIVE set in the environment, once the
// window is shown the drive generates passwords, copies them with Select All
// and Copy and reads the clipboard back, opens the About box and closes it,
// opens the File menu and the context help of the count and closes them,
// and ends the program through File > Exit. It prints one line per thing it
// saw on standard output ("platform wayland", "generated <password>",
// "clipboard <line>", "dialog <title>", "menu <title>", "popup shown") for
// the test to check, and "waiting <what>" before each wait, so that a run
// the test's time limit ends shows where it stood.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class CTarvokDlg;

class TestDrive : public QObject {
 public:
  // Whether the environment asks for a drive.
  static bool Requested();
  // Starts the drive of `window`, which must outlive it.
  explicit TestDrive(CTarvokDlg& window);

 private:
  // Runs `step` once `ready` holds, checking at every tick of the loop's
  // timer; the test's own time limit ends a drive that never gets there.
  void When(const char* what, std::function<bool()> ready, std::function<void()> step);
  void Generate();
  void Copy();
  void OpenAbout();
  // `tries` counts the openings a compositor dismissed so far.
  void OpenMenu(int tries = 0);
  void OpenContextHelp();

  CTarvokDlg& m_window;
  QTimer m_poll;
  std::function<bool()> m_ready;
  std::function<void()> m_step;
};
