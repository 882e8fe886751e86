// The window's suites run with tarvok's own application object, whose event
// delivery hands escaping exceptions to the entry function.
#include "tests/qt/test_application.h"
#include "gui/window/application.h"

std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv) {
  return std::make_unique<Application>(argc, argv);
}
