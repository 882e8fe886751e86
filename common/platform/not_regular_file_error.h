// The error of a path that names something other than a regular file (a
// FIFO, a device, a socket) where only a regular file will do.
#pragma once

#include <stdexcept>
#include <string>

class NotRegularFileError : public std::runtime_error {
 public:
  explicit NotRegularFileError(const std::string& path)
      : std::runtime_error(path + " is not a regular file") {}
};
