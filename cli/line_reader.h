// The lines of a file or a pipe, read in blocks as they arrive.
#pragma once

#include <string>

#include "common/platform/file_descriptor.h"

class LineReader {
 public:
  explicit LineReader(FileDescriptor file) : m_file(std::move(file)) {}

  // The next line without its LF or CRLF; a last line without a line end
  // counts too. False at the end of the input. Throws CWin32Error when a
  // read fails.
  bool Next(std::string& line);
  // Whether Next can answer without reading, and so without waiting.
  bool HasLine() const;

 private:
  FileDescriptor m_file;
  std::string m_buffer;  // bytes read and not yet handed out, from m_start on
  std::size_t m_start = 0;
  bool m_ended = false;  // the input has no more bytes
};
