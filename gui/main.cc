// tarvok: the desktop password generator.
#include "gui/tarvok_main.h"

int main(int argc, char* argv[]) { return tarvok_main(argc, argv); }
