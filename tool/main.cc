// mossel: the console tool that makes, fills, queries and describes filter
// files.
#include "tool/mossel_main.h"

int main(int argc, char* argv[]) { return mossel_main(argc, argv); }
