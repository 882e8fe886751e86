// char2oem_multichar_output_filter: the stream filter that converts every
// byte written to the console through a byte table.
#pragma once

#include <boost/iostreams/concepts.hpp>
#include <boost/iostreams/operations.hpp>

#include <ios>

#include "mossel/console_charset.h"

class char2oem_multichar_output_filter : public boost::iostreams::multichar_output_filter {
 public:
  // The table is the program's and outlives the filter; the filter keeps no
  // state of its own.
  explicit char2oem_multichar_output_filter(const ByteTable& table) : m_table(&table) {}

  // Puts each converted byte into `sink`; stops at the first byte the sink
  // refuses and returns how many bytes it passed on.
  template <typename Sink>
  std::streamsize write(Sink& sink, const char* text, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
      const auto byte = static_cast<unsigned char>(text[done]);
      if (!boost::iostreams::put(sink, static_cast<char>((*m_table)[byte]))) break;
      ++done;
    }
    return done;
  }

 private:
  const ByteTable* m_table;
};
