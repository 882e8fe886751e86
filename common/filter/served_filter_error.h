// ServedFilterError: a filter on a web server that cannot be used or read
// as asked. Its text names the URL and what went wrong.
#pragma once

#include <stdexcept>
#include <string>

class ServedFilterError : public std::runtime_error {
 public:
  ServedFilterError(const std::string& url, const std::string& what)
      : std::runtime_error(url + ": " + what) {}
};

// The filter on the server is no longer the one whose header and index were
// read: its ETag or length changed. Whoever holds the filter opens it anew.
class ServedFilterChanged : public ServedFilterError {
 public:
  using ServedFilterError::ServedFilterError;
};
