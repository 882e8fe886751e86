/*
 * Compares the real user id, not the effective one, with 0.
 */
#include "common/platform/real_user.h"

#include <unistd.h>

bool RealUserIsRoot() { return ::getuid() == 0; }
