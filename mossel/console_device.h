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

  // `failure`, when given, receives the error number of the first write that
  // fails; standard error has nowhere to report its own.
  explicit ConsoleDevice(StandardStream stream, int* failure = nullptr)
      : m_stream(stream), m_failure(failure) {}

  // Takes all `count` bytes, whether or not they can be written: the stream
  // goes on, and the program decides at its end what a failure means.
  std::streamsize write(const char* text, std::streamsize count) {
    const int error = WriteToStandardStream(m_stream, text, static_cast<std::size_t>(count));
    if (error != 0 && m_failure != nullptr && *m_failure == 0) *m_failure = error;
    return count;
  }

 private:
  StandardStream m_stream;
  int* m_failure;  // a device is copied into its stream
};
