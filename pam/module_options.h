// The arguments of pam_tarvok's line in a PAM stack, read into one record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/filter/served_filter_options.h"

// What a filter that cannot be opened or read does to a change: refuse it, or
// be passed over with a line in the system log.
enum class OnMissing { Deny, Allow };

struct ModuleOptions {
  std::vector<std::string> filters;  // absolute paths or URLs, looked up in this order
  bool paranoid = false;             // also the case variants of the password
  std::uint32_t min_bits = 0;        // 0: no limit on the estimate
  std::uint32_t retry = 1;           // new passwords asked for before giving up
  bool enforce_for_root = false;
  bool local_users_only = false;
  OnMissing on_missing = OnMissing::Deny;
  bool debug = false;
  // How filters named by URLs are read: never through a proxy of the
  // calling program's environment; header and index kept in a root-only
  // folder.
  ServedFilterOptions served = ServedFilterOptions{{},
                                                   std::chrono::milliseconds(3000),
                                                   std::chrono::milliseconds(10000),
                                                   false,
                                                   SYSTEM_FILTER_CACHE_FOLDER};
};

// One option as the manual page lists it: its name and, for an option that
// takes a value, the value's placeholder ("PATH"); empty for a switch.
struct OptionSyntax {
  std::string_view name;
  std::string_view value;
};

// Every option the module takes, including those libpam reads from the same
// line when it asks for the password (use_authtok, authtok_type).
std::span<const OptionSyntax> ModuleOptionSyntax();

// Reads the arguments. An unknown option, a bad value, a relative filter
// path, or a line with neither a filter nor min_bits throws
// std::invalid_argument with a text that names the argument.
ModuleOptions ParseModuleOptions(std::span<const char* const> arguments);
