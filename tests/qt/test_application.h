// The application object of a Qt test program. The main() of qt_test_main
// makes a plain QApplication; a suite whose code needs a subclass defines
// MakeTestApplication in one of its files, and main() uses that instead.
#pragma once

#include <QApplication>

#include <memory>

std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv);
