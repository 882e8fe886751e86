// The lines of a file, a pipe, a FIFO or a terminal, read in blocks as they
// arrive, in the memory of one buffer whatever the lines' length: a line
// shorter than the buffer comes whole, a longer one in pieces. Each byte is
// looked at once for a line feed, so that reading stays linear in the input
// on files and pipes alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/platform/file_descriptor.h"

class LineReader {
 public:
  static constexpr std::size_t kDefaultBuffer = 128 * 1024;

  // A piece of a line, without the line feed that ends it.
  struct Piece {
    std::string_view bytes;
    bool first = true;  // the line's first piece
    bool last = true;   // its last one: a line feed or the end of the input follows
  };
  enum class Result { Line, TooLong, End };

  // Reads `file` through a buffer of `buffer` bytes. With `stop` (a
  // descriptor, -1 for none) a wait for more input ends once `stop` is
  // readable, and the input with it.
  explicit LineReader(FileDescriptor file, std::size_t buffer = kDefaultBuffer, int stop = -1);

  // The next piece; false at the end of the input. Its bytes stay valid until
  // Next is called while Buffered() is false. Throws SystemError when a read
  // fails.
  bool Next(Piece& piece);
  // The next line without its LF or CRLF when it is at most `max` bytes long
  // (`max` less than the buffer): Line. A longer line is passed over up to
  // its end without being held: TooLong. End at the end of the input.
  Result NextLine(std::string_view& line, std::size_t max);
  // Whole lines as one stretch of bytes, with the line feed of each (the
  // input's last line may have none), and the number of the first.
  struct Lines {
    std::string_view bytes;
    std::uint64_t first_number = 0;
  };
  // The next whole lines held, reading first when none is: as many as fit
  // in `max` bytes, or the next line alone when it is longer: Line. A line
  // longer than the buffer is passed over up to its end without being held:
  // TooLong, and `lines` has its number and no bytes. End at the end of the
  // input. Afterwards LineNumber() is the number of the last line passed.
  // Not for use while a line's pieces are being handed out by Next.
  Result NextLines(Lines& lines, std::size_t max);

  // Whether Next can answer without reading, and so without waiting for
  // input; the pieces handed out stay valid through that call.
  bool Buffered();
  // Whether Next would answer without waiting for input: what is buffered,
  // a file, or input that is there to read.
  bool WouldNotWait() { return Buffered() || !m_waits || m_file.ReadableNow(); }
  // The bytes of the input passed: through the last piece handed out and the
  // line feed after it.
  std::uint64_t Consumed() const { return m_offset + m_begin; }
  // The number of the line that the last piece belongs to, from 1.
  std::uint64_t LineNumber() const { return m_line; }
  // Whether the input ended because `stop` became readable.
  bool Stopped() const { return m_stopped; }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;

  // The place of the next line feed held, or kNone; each byte is searched once.
  std::size_t FindNewline();
  // Hands out [m_begin, end) as a piece, `last` or not, and moves past it
  // and `skip` more bytes (the line feed).
  void HandOut(Piece& piece, std::size_t end, bool last, std::size_t skip);
  // Keeps the bytes not handed out and reads more behind them.
  void Refill();

  FileDescriptor m_file;
  std::size_t m_size;
  std::unique_ptr<char[]> m_buffer;
  int m_stop;
  bool m_waits;                // input that may keep a read waiting: watched with `stop`
  std::uint64_t m_offset = 0;  // where in the input the buffer starts
  std::size_t m_begin = 0;     // the first byte not handed out
  std::size_t m_end = 0;       // the bytes held
  std::size_t m_scanned = 0;   // no line feed before it, from m_begin on
  std::size_t m_newline = kNone;
  std::uint64_t m_line = 0;
  bool m_inLine = false;  // part of the current line has been handed out
  bool m_ended = false;
  bool m_stopped = false;
};
