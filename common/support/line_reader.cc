#include "common/support/line_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// The line feeds in `bytes`, counted eight bytes at a time: a byte equal to
// LF becomes zero, each zero byte sets the low bit of its lane, and one
// multiplication adds the lanes up in the top byte.
std::uint64_t CountLineFeeds(std::string_view bytes) {
  constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0A;
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
  constexpr std::uint64_t kLaneOnes = 0x0101010101010101;
  std::uint64_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    word ^= kLineFeeds;
    const std::uint64_t nonzero = ((word & kLowBits) + kLowBits) | word;
    count += ((~nonzero & ~kLowBits) >> 7) * kLaneOnes >> 56;
  }
  for (; i < bytes.size(); ++i) count += bytes[i] == '\n';
  return count;
}

}  // namespace

LineReader::LineReader(FileDescriptor file, std::size_t buffer, int stop)
    : m_file(std::move(file)),
      m_size(buffer),
      m_buffer(std::make_unique_for_overwrite<char[]>(buffer)),
      m_stop(stop),
      m_waits(stop >= 0 && m_file.Kind() != FileKind::Regular) {}

std::size_t LineReader::FindNewline() {
  // m_scanned marks what was already searched, so a line arriving in small reads is not searched
  // from its start each time.
  if (m_newline == kNone && m_scanned < m_end) {
    const void* found = std::memchr(m_buffer.get() + m_scanned, '\n', m_end - m_scanned);
    m_newline = found ? static_cast<const char*>(found) - m_buffer.get() : kNone;
    m_scanned = found ? m_newline : m_end;
  }
  return m_newline;
}

void LineReader::HandOut(Piece& piece, std::size_t end, bool last, std::size_t skip) {
  piece.bytes = std::string_view(m_buffer.get() + m_begin, end - m_begin);
  piece.first = !m_inLine;
  piece.last = last;
  if (piece.first) ++m_line;
  m_inLine = !last;
  m_begin = m_scanned = end + skip;
  m_newline = kNone;
}

void LineReader::Refill() {
  // Moving the rest to the front makes room; m_newline needs no shift, as Next calls this only
  // while it is kNone.
  if (m_begin > 0) {
    std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
    m_offset += m_begin;
    m_end -= m_begin;
    m_scanned -= m_begin;
    m_begin = 0;
  }
  if (m_waits && !m_file.WaitReadable(m_stop)) {
    // What is held is an unfinished line: nothing more of it will come.
    m_end = m_begin;
    m_stopped = m_ended = true;
    return;
  }
  const std::size_t count = m_file.Read(m_buffer.get() + m_end, m_size - m_end);
  if (count == 0)
    m_ended = true;
  else
    m_end += count;
}

bool LineReader::Next(Piece& piece) {
  for (;;) {
    const std::size_t newline = FindNewline();
    if (newline != kNone) {
      HandOut(piece, newline, true, 1);
      return true;
    }
    if (m_ended) {
      // The last line has no line feed, or a long line ended with the input.
      if (m_begin == m_end && !m_inLine) return false;
      HandOut(piece, m_end, true, 0);
      return true;
    }
    if (m_begin == 0 && m_end == m_size) {
      HandOut(piece, m_end, false, 0);
      return true;
    }
    Refill();
  }
}

LineReader::Result LineReader::NextLine(std::string_view& line, std::size_t max) {
  Piece piece;
  if (!Next(piece)) return Result::End;
  if (!piece.last) {
    // Uses up the rest of the long line, so the next call starts on a new one.
    while (!piece.last && Next(piece)) {}
    return Result::TooLong;
  }
  std::string_view bytes = piece.bytes;
  if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
  if (bytes.size() > max) return Result::TooLong;
  line = bytes;
  return Result::Line;
}

bool LineReader::Buffered() {
  // True when Next can answer without calling Refill, thus without waiting.
  return FindNewline() != kNone || m_ended || (m_begin == 0 && m_end == m_size);
}

LineReader::Result LineReader::NextLines(Lines& lines, std::size_t max) {
  for (;;) {
    const std::size_t newline = FindNewline();
    if (newline != kNone) {
      // Through the last line feed within `max` bytes, or the first one.
      std::size_t end = newline + 1;
      const std::size_t reach = std::min(m_end, m_begin + max);
      if (reach > end) {
        const void* last = memrchr(m_buffer.get() + end, '\n', reach - end);
        if (last != nullptr) end = static_cast<const char*>(last) - m_buffer.get() + 1;
      }
      lines.bytes = std::string_view(m_buffer.get() + m_begin, end - m_begin);
      lines.first_number = m_line + 1;
      m_line += CountLineFeeds(lines.bytes);
      m_begin = m_scanned = end;
      m_newline = kNone;
      return Result::Line;
    }
    if (m_ended) {
      if (m_begin == m_end) return Result::End;
      // The last line, without a line feed.
      lines.bytes = std::string_view(m_buffer.get() + m_begin, m_end - m_begin);
      lines.first_number = ++m_line;
      m_begin = m_scanned = m_end;
      return Result::Line;
    }
    if (m_begin == 0 && m_end == m_size) {
      Piece piece;
      while (Next(piece) && !piece.last) {}
      lines = {{}, m_line};
      return Result::TooLong;
    }
    Refill();
  }
}
