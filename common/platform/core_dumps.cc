#include "common/platform/core_dumps.h"

#include <sys/resource.h>

#include "common/platform/win32_error.h"

void DisableCoreDumps() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_CORE, &limit) != 0) throw CWin32Error();
  limit.rlim_cur = 0;
  if (::setrlimit(RLIMIT_CORE, &limit) != 0) throw CWin32Error();
}
