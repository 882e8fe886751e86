/*
 * Passes text to syslog through "%s", so percent signs stay literal.
 */
#include "common/platform/system_log.h"

#include <syslog.h>

void LogDebugMessage(const std::string& message) {
  syslog(LOG_USER | LOG_DEBUG, "%s", message.c_str());
}
