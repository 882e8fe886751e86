// Reading a dictionary file once from start to end: its lines trimmed,
// empty ones dropped and those that start with the skip character named,
// and the words handed on in batches while the share read is shown. A word
// too long for the read buffer is handed on in pieces, so that no line,
// however long, takes more memory than the buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "common/support/line_reader.h"

// The bytes that dictionary lines are trimmed of, whatever the locale says:
// 0x09 to 0x0D and 0x20.
constexpr bool is_blank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
}

// The longest word that the commands which need a whole word (to hold it,
// to key it as a password) take; so no line takes more memory than this.
inline constexpr std::size_t kMaxHeldWord = 65536;

// A batch of words, valid only while the consumer runs, and how far the
// dictionary had been read after its last word: `read` of `total` bytes
// (`total` is 0 when the dictionary is a pipe, which has no length).
struct WordBatch {
  std::span<const std::string_view> words;
  std::uint64_t read;
  std::uint64_t total;
};
using WordConsumer = std::function<void(const WordBatch&)>;

// A word longer than a consumer takes whole, on line `line` of the
// dictionary: its bytes from the first one that is not blank on, in pieces
// as the dictionary is read. The blanks at its end may be among them: only
// the end of the line tells that they end it.
class LongWord {
 public:
  // `first` is the first piece; `ended` when it is the whole word.
  LongWord(LineReader& reader, std::string_view first, std::uint64_t line, bool ended)
      : m_reader(reader), m_next(first), m_ended(ended), m_line(line) {}

  std::uint64_t line() const { return m_line; }
  // The next piece of the word; false once the line has ended.
  bool Next(std::string_view& bytes);
  // Reads the rest of the line, unless Next has already reached its end.
  void Finish();

 private:
  LineReader& m_reader;
  std::string_view m_next;  // the piece Next hands out
  bool m_more = true;       // m_next is still to be handed out
  bool m_ended;             // the line's last piece has been read
  std::uint64_t m_line;
};
// Takes a long word's pieces (as many as it wants) while the dictionary is
// read.
using LongWordConsumer = std::function<void(LongWord&)>;

// The length of a dictionary word as the digests take it: 32 bits. A longer
// word throws std::runtime_error.
std::uint32_t word_length(std::uint64_t length);

// Reads `dictionary` (one word per line; "-" is standard input, a FIFO is
// read like it) in large blocks. Each line is trimmed of blank bytes;
// empty lines are ignored and lines that start with `skip` are skipped (and
// named on `out` unless `quiet`; one longer than the read buffer of 4 MiB by
// its first part and "..."). Unless `quiet`, the share of a regular file read
// so far is shown in percent as it grows, after each word. The words go to
// `take` in file order, each one longer than `long_word` bytes or than the
// read buffer to `take_long` in between. A file that cannot be opened or
// read throws SystemError, a device that is no terminal std::runtime_error.
void scan_dictionary(const std::string& dictionary, char skip, bool quiet, std::ostream& out,
                     std::size_t long_word, const WordConsumer& take,
                     const LongWordConsumer& take_long);
