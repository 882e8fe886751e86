#include "common/platform/core_dumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include "common/platform/system_error.h"

void DisableCoreDumps() {
  const rlimit none{0, 0};
  if (::setrlimit(RLIMIT_CORE, &none) != 0) throw SystemError();
  if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) throw SystemError();
}
