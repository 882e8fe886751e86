// ConsoleDevice: the sink at the end of a console stream, writing to a file
// descriptor.
#pragma once

#include <boost/iostreams/categories.hpp>

#include <ios>

class ConsoleDevice {
 public:
  using char_type = char;
  using category = boost::iostreams::sink_tag;

  explicit ConsoleDevice(int fd) : m_fd(fd) {}

  // Takes all `count` bytes; a failing write drops them silently, since the
  // console is the only place a message about it could go.
  std::streamsize write(const char* text, std::streamsize count);

 private:
  int m_fd;
};
