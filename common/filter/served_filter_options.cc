/*
 * Decides from a name whether a filter is served over the web, and from the environment where its
 * cached description goes. Both rest on small text tests that ignore the locale.
 */
#include "common/filter/served_filter_options.h"

#include <cstdlib>

namespace {

// Only `text` is folded, so `prefix` must be given in lower case.
bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// A relative value counts as unset: with XDG_CACHE_HOME=cache and HOME=/home/u the folder becomes
// /home/u/.cache/tarvok.
std::string AbsoluteFolder(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string ServedFilterOptions::UserCacheFolder() {
  if (std::string cache = AbsoluteFolder("XDG_CACHE_HOME"); !cache.empty())
    return cache + "/tarvok";
  if (std::string home = AbsoluteFolder("HOME"); !home.empty()) return home + "/.cache/tarvok";
  return {};
}

bool IsFilterUrl(std::string_view name) {
  return StartsWithFolded(name, "https://") || IsPlainHttpUrl(name);
}

bool IsPlainHttpUrl(std::string_view name) { return StartsWithFolded(name, "http://"); }
