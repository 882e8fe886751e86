// pam_tarvok's part in a password change: both passes of the password
// stack, driven through libpam.
#pragma once

#include <security/pam_modules.h>

#include "pam/module_options.h"

// The preliminary pass (PAM_PRELIM_CHECK in `flags`): refuses at once, before
// anyone types a password, when a filter cannot be opened and the change
// would be refused for it. The update pass: asks for the new password (or
// takes the one an earlier module set), refuses a breached or weak one with
// a message and a log line and asks again up to `retry` times, then asks for
// it a second time; returns a PAM status.
int ChangePassword(pam_handle_t* pamh, int flags, const ModuleOptions& options);
