// The test program that tests/wayland/run-under-weston starts on a
// compositor: tarvok's entry function, with the test drive working the main
// window from inside once it is shown. It takes tarvok's command line and
// returns the entry function's exit code, once the drive's last checkpoint
// has passed.
#include "gui/window/application.h"
#include "gui/window/tarvok_main.h"
#include "tests/wayland/test_drive.h"

int main(int argc, char** argv) {
  Application application(argc, argv);
  TestDrive drive;
  const int status = TarvokMain(argc, argv);
  drive.AfterExit();
  return status;
}
