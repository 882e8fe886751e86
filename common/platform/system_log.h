// Messages for the system log, for what a user need not see but a developer
// may want to find afterwards.
#pragma once

#include <string>

// Logs `message` as it stands (no format) at debug level for a user program.
void LogDebugMessage(const std::string& message);
