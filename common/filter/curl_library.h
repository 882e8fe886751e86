// The few functions of libcurl that a served filter uses, loaded at run time
// the first time a filter is named by a URL. No program or module links
// libcurl, so the hosts that read local filters alone never load it, nor
// the TLS and other libraries it brings.
#pragma once

#include <curl/curl.h>

#include <string>

struct CurlLibrary {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  void (*easy_reset)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// libcurl, loaded once for the process and kept in it, even when the module
// that loaded it is unloaded; throws ServedFilterError naming `url` when it
// cannot be loaded or lacks a function.
const CurlLibrary& LoadedCurl(const std::string& url);
