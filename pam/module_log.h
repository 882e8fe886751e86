// The module's lines in the system log and its messages to the user, both
// through libpam: the log lines carry the module's name and the service.
#pragma once

#include <string>

#include <security/pam_modules.h>

enum class LogLevel { Error, Warning, Notice, Debug };

void Log(pam_handle_t* pamh, LogLevel level, const std::string& text);
// Shows `text` through the application's conversation, as an error message.
void ShowError(pam_handle_t* pamh, const std::string& text);
