// The entry points libpam calls. Only these leave the module (the version
// script hides everything else), and no exception leaves them: each one
// turns any exception into PAM_SERVICE_ERR with a line in the system log.
#include <exception>
#include <span>
#include <stdexcept>
#include <string>

#include <security/pam_ext.h>
#include <security/pam_modules.h>
#include <syslog.h>

#include "pam/module_log.h"
#include "pam/module_options.h"
#include "pam/password_change.h"

#define TARVOK_PAM_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Runs `body`, which may throw anything; a failure is logged without
// allocating, since it may be the lack of memory.
template <typename Body>
int Guarded(pam_handle_t* pamh, Body body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    pam_syslog(pamh, LOG_ERR, "internal error: %s", error.what());
  } catch (...) {
    pam_syslog(pamh, LOG_ERR, "internal error");
  }
  return PAM_SERVICE_ERR;
}

// The options of the module's line; a bad one is logged and refuses the
// change, since guessing could screen less than the administrator meant.
bool ReadOptions(pam_handle_t* pamh, int argc, const char** argv, ModuleOptions& options) {
  try {
    options = ParseModuleOptions(std::span<const char* const>(argv, argc));
    return true;
  } catch (const std::invalid_argument& error) {
    Log(pamh, LogLevel::Error, std::string("bad module arguments: ") + error.what());
    return false;
  }
}

// A line of this module in a stack other than `password` is a mistake in
// the configuration: where a decision is asked for, it fails.
int Misplaced(pam_handle_t* pamh, const char* stack, int status) {
  pam_syslog(pamh, LOG_ERR,
             "pam_tarvok checks new passwords only: its line in the %s stack is a mistake", stack);
  return status;
}

}  // namespace

TARVOK_PAM_ENTRY int pam_sm_chauthtok(pam_handle_t* pamh, int flags, int argc, const char** argv) {
  return Guarded(pamh, [&] {
    ModuleOptions options;
    if (!ReadOptions(pamh, argc, argv, options)) return PAM_SERVICE_ERR;
    return ChangePassword(pamh, flags, options);
  });
}

TARVOK_PAM_ENTRY int pam_sm_authenticate(pam_handle_t* pamh, int, int, const char**) {
  return Misplaced(pamh, "auth", PAM_SERVICE_ERR);
}

TARVOK_PAM_ENTRY int pam_sm_setcred(pam_handle_t*, int, int, const char**) {
  return PAM_IGNORE;  // pam_sm_authenticate has already said what is wrong
}

TARVOK_PAM_ENTRY int pam_sm_acct_mgmt(pam_handle_t* pamh, int, int, const char**) {
  return Misplaced(pamh, "account", PAM_SERVICE_ERR);
}

TARVOK_PAM_ENTRY int pam_sm_open_session(pam_handle_t* pamh, int, int, const char**) {
  return Misplaced(pamh, "session", PAM_IGNORE);
}

TARVOK_PAM_ENTRY int pam_sm_close_session(pam_handle_t*, int, int, const char**) {
  return PAM_IGNORE;  // pam_sm_open_session has already said what is wrong
}
