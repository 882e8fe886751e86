// How a filter on a web server is read: TLS trust, time-outs, proxy and the
// folder that keeps its header and index between runs.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

struct ServedFilterOptions {
  // A file of CA certificates to trust instead of the system's; empty: the system's.
  std::string ca_file;
  std::chrono::milliseconds connect_timeout{3000};
  // The most one request may take, connection included.
  std::chrono::milliseconds total_timeout{10000};
  // Whether http_proxy, https_proxy and no_proxy are followed (not in PAM,
  // where the environment is the calling program's).
  bool proxy_from_environment = true;
  // Where header and index are kept; empty keeps nothing.
  std::string cache_folder = UserCacheFolder();

  // $XDG_CACHE_HOME/tarvok, else $HOME/.cache/tarvok; empty without either.
  static std::string UserCacheFolder();
};

// The root-only cache folder of the PAM module.
inline constexpr const char* SYSTEM_FILTER_CACHE_FOLDER = "/var/cache/tarvok";

// Whether a filter name is a URL (http:// or https://, in any letter case)
// rather than a file name.
bool IsFilterUrl(std::string_view name);
// Whether it is a URL of plain HTTP, which anyone on the way can read and change.
bool IsPlainHttpUrl(std::string_view name);
