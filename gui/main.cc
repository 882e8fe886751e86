// tarvok: the desktop password generator.
#include "gui/window/tarvok_main.h"

int main(int argc, char* argv[]) { return TarvokMain(argc, argv); }
