// The names of users and groups, for messages about who owns a file.
#pragma once

#include <cstdint>
#include <string>

// The name of user `id`, or the number when the system knows no name.
std::string UserName(std::uint32_t id);
// The name of group `id`, or the number when the system knows no name.
std::string GroupName(std::uint32_t id);
