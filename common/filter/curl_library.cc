#include "common/filter/curl_library.h"

#include <memory>
#include <string>

#include "common/filter/served_filter_error.h"
#include "common/platform/dynamic_library.h"

namespace {

// The run-time name of Debian's libcurl4 (libcurl4-openssl-dev links it).
constexpr const char* kLibraryName = "libcurl.so.4";

template <typename Function>
bool Bind(const DynamicLibrary& library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(library.Symbol(name));
  return function != nullptr;
}

struct LoadedLibrary {
  std::unique_ptr<DynamicLibrary> library;
  CurlLibrary functions{};
  bool complete = false;

  // Never unloaded: a PAM module is unloaded after each change, and taking
  // libcurl's 32 libraries out again would only cost time (about half a
  // millisecond) in a process that ends anyway, or that loads the module
  // again and then finds them in place.
  LoadedLibrary()
      : library(std::make_unique<DynamicLibrary>(kLibraryName, DynamicLibrary::Unloading::Never)) {
    CurlLibrary& f = functions;
    complete = library->IsLoaded() && Bind(*library, "curl_easy_init", f.easy_init) &&
               Bind(*library, "curl_easy_setopt", f.easy_setopt) &&
               Bind(*library, "curl_easy_perform", f.easy_perform) &&
               Bind(*library, "curl_easy_getinfo", f.easy_getinfo) &&
               Bind(*library, "curl_easy_cleanup", f.easy_cleanup) &&
               Bind(*library, "curl_easy_reset", f.easy_reset) &&
               Bind(*library, "curl_easy_strerror", f.easy_strerror) &&
               Bind(*library, "curl_slist_append", f.slist_append) &&
               Bind(*library, "curl_slist_free_all", f.slist_free_all);
  }
};

}  // namespace

const CurlLibrary& LoadedCurl(const std::string& url) {
  static const LoadedLibrary loaded;
  if (!loaded.complete)
    throw ServedFilterError(url, std::string("cannot read a filter from a web server: ") +
                                     kLibraryName + " (Debian package libcurl4) is not installed");
  return loaded.functions;
}
