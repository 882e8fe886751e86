// Which context-help topic each control of the main window shows: labels
// and up-down controls show the topic of the edit they belong to; group
// boxes and controls not listed show nothing.
#pragma once

#include <cstdint>
#include <optional>

std::optional<std::uint32_t> ContextHelpTopic(int control_id);
