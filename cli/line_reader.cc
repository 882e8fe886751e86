/*
 * Cuts input read in 64 KiB blocks into lines, using one buffer and an offset that Next moves
 * forward and HasLine only consults.
 */
#include "cli/line_reader.h"

namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

bool LineReader::HasLine() const {
  return m_buffer.find('\n', m_start) != std::string::npos ||
         (m_ended && m_start < m_buffer.size());
}

bool LineReader::Next(std::string& line) {
  for (;;) {
    const std::size_t end = m_buffer.find('\n', m_start);
    if (end != std::string::npos || (m_ended && m_start < m_buffer.size())) {
      const std::size_t stop = end != std::string::npos ? end : m_buffer.size();
      line.assign(m_buffer, m_start, stop - m_start);
      // Drops one CR at most, so "ab\r\r\n" yields "ab\r".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      m_start = end != std::string::npos ? end + 1 : m_buffer.size();
      return true;
    }
    if (m_ended) return false;
    // Keeps only the unfinished line before reading more.
    m_buffer.erase(0, m_start);
    m_start = 0;
    const std::size_t held = m_buffer.size();
    m_buffer.resize(held + kBlock);
    const std::size_t got = m_file.Read(m_buffer.data() + held, kBlock);
    m_buffer.resize(held + got);
    // An empty read ends the input; the loop then runs again to hand out an unterminated last
    // line.
    m_ended = got == 0;
  }
}
