// ConsoleDevice: the sink at the end of a console stream, writing to standard
// output or standard error.
#pragma once

#include <boost/iostreams/categories.hpp>

#include <cstddef>
#include <ios>

#include "common/platform/standard_stream.h"

class ConsoleDevice {
 public:
  using char_type = char;
  using category = boost::iostreams::sink_tag;

  explicit ConsoleDevice(StandardStream stream) : m_stream(stream) {}

  // Takes all `count` bytes; a failing write drops them silently, since the
  // console is the only place a message about it could go.
  std::streamsize write(const char* text, std::streamsize count) {
    WriteToStandardStream(m_stream, text, static_cast<std::size_t>(count));
    return count;
  }

 private:
  StandardStream m_stream;
};
