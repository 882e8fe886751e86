// mossel: the console tool that makes, fills, queries and describes filter
// files.
#include "common/platform/standard_stream.h"
#include "mossel/mossel_main.h"

int main(int argc, char* argv[]) {
  KeepRunningWhenOutputCloses();
  return mossel_main(argc, argv);
}
