// main() of the test programs that need Qt: one application object for the
// whole program, on the offscreen platform unless the caller chose another.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/qt/test_application.h"

// The default, which a suite replaces by defining the function itself.
__attribute__((weak)) std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv) {
  return std::make_unique<QApplication>(argc, argv);
}

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The suites expect the window's English texts whatever the language of
  // the desktop that runs them; a suite that wants another sets its own.
  setenv("LANGUAGE", "en", 1);
  testing::InitGoogleTest(&argc, argv);
  const std::unique_ptr<QApplication> application = MakeTestApplication(argc, argv);
  return RUN_ALL_TESTS();
}
