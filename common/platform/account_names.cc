/*
 * Turns user and group ids into names through one template: each public function hands it a
 * reentrant system lookup and the member that holds the name, and an id that stays unresolved
 * comes back as decimal digits.
 */
#include "common/platform/account_names.h"

#include <grp.h>
#include <pwd.h>

#include <vector>

namespace {

// Calls a reentrant lookup with a buffer that grows until the entry fits.
template <typename Entry, typename Lookup>
std::string NameOrNumber(std::uint32_t id, Lookup lookup, char* Entry::*name) {
  std::vector<char> buffer(1024);
  for (;;) {
    Entry entry;
    Entry* found = nullptr;
    const int error = lookup(id, &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // The name points into the local buffer, so it is copied out before the buffer goes.
    return error == 0 && found != nullptr ? std::string(found->*name) : std::to_string(id);
  }
}

}  // namespace

std::string UserName(std::uint32_t id) {
  return NameOrNumber<passwd>(id, ::getpwuid_r, &passwd::pw_name);
}

std::string GroupName(std::uint32_t id) {
  return NameOrNumber<group>(id, ::getgrgid_r, &group::gr_name);
}
