/*
 * Maps levels to syslog priorities and hands finished texts to libpam.
 */
#include "pam/module_log.h"

#include <security/pam_ext.h>
#include <syslog.h>

namespace {

int Priority(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return LOG_ERR;
    case LogLevel::Warning:
      return LOG_WARNING;
    case LogLevel::Notice:
      return LOG_NOTICE;
    case LogLevel::Debug:
      break;
  }
  // Also catches values outside the enum.
  return LOG_DEBUG;
}

}  // namespace

void Log(pam_handle_t* pamh, LogLevel level, const std::string& text) {
  // Passed as an argument, so a `%` in `text` is not read as a format.
  pam_syslog(pamh, Priority(level), "%s", text.c_str());
}

void ShowError(pam_handle_t* pamh, const std::string& text) { pam_error(pamh, "%s", text.c_str()); }
