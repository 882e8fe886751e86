// char2oem_multichar_output_filter: the stream filter that converts every
// byte written to the console through a byte table.
#pragma once

#include <boost/iostreams/concepts.hpp>
#include <boost/iostreams/operations.hpp>

#include <algorithm>
#include <ios>

#include "mossel/console_charset.h"

class char2oem_multichar_output_filter : public boost::iostreams::multichar_output_filter {
 public:
  // The table is the program's and outlives the filter; the filter keeps no
  // state of its own.
  explicit char2oem_multichar_output_filter(const ByteTable& table) : m_table(&table) {}

  // Puts the converted bytes into `sink`, a chunk at a time; stops at the
  // first byte the sink refuses and returns how many bytes it passed on.
  // Under a table that maps every byte to itself (the same character set
  // on both sides) the bytes go on as they are.
  template <typename Sink>
  std::streamsize write(Sink& sink, const char* text, std::streamsize count) {
    static const ByteTable identity = identity_table();
    if (*m_table == identity) return boost::iostreams::write(sink, text, count);
    char converted[kChunk];
    std::streamsize done = 0;
    while (done < count) {
      const std::streamsize size = std::min<std::streamsize>(kChunk, count - done);
      for (std::streamsize i = 0; i < size; ++i)
        converted[i] = static_cast<char>((*m_table)[static_cast<unsigned char>(text[done + i])]);
      const std::streamsize taken = boost::iostreams::write(sink, converted, size);
      done += taken;
      if (taken < size) break;
    }
    return done;
  }

 private:
  static constexpr std::streamsize kChunk = 512;

  const ByteTable* m_table;
};
