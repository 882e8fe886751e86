#include "mossel/dictionary_scan.h"

#include <stdexcept>
#include <vector>

#include "common/platform/file_descriptor.h"
#include "mossel/messages.h"
#include "mossel/percentage.h"

namespace {

// The read buffer: lines shorter than it come whole.
constexpr std::size_t kReadBlock = 4 << 20;
constexpr std::size_t kBatchWords = 1 << 15;

std::string_view trim_front(std::string_view bytes) {
  std::size_t begin = 0;
  while (begin < bytes.size() && is_blank(bytes[begin])) ++begin;
  return bytes.substr(begin);
}

std::string_view trim_back(std::string_view bytes) {
  std::size_t end = bytes.size();
  while (end > 0 && is_blank(bytes[end - 1])) --end;
  return bytes.substr(0, end);
}

void name_skipped(std::ostream& out, std::string_view line) {
  print_message(out, MSG_SKIPPING, line);
  end_line(out);
}

}  // namespace

bool LongWord::Next(std::string_view& bytes) {
  if (m_more) {
    bytes = m_next;
    m_more = false;
    return true;
  }
  if (m_ended) return false;
  LineReader::Piece piece;
  if (!m_reader.Next(piece)) {
    m_ended = true;
    return false;
  }
  m_ended = piece.last;
  bytes = piece.bytes;
  return true;
}

void LongWord::Finish() {
  std::string_view bytes;
  while (Next(bytes)) {}
}

std::uint32_t word_length(std::uint64_t length) {
  if (length > UINT32_MAX) throw std::runtime_error("Dictionary word longer than 4 GiB");
  return static_cast<std::uint32_t>(length);
}

void scan_dictionary(const std::string& dictionary, char skip, bool quiet, std::ostream& out,
                     std::size_t long_word, const WordConsumer& take,
                     const LongWordConsumer& take_long) {
  FileDescriptor file = OpenInputStream(dictionary);
  // Only a regular file has a size to show a percentage of.
  const std::uint64_t file_size = file.Kind() == FileKind::Regular ? file.Length() : 0;
  LineReader reader(std::move(file), kReadBlock);
  Percentage read(file_size);

  std::vector<std::string_view> batch;
  batch.reserve(kBatchWords);
  std::uint64_t batch_read = 0;
  const auto hand_on = [&] {
    if (batch.empty()) return;
    take(WordBatch{batch, batch_read, file_size});
    batch.clear();
  };
  // Percent of the file read; a file that grew while it was read counts as
  // complete once its first length is reached.
  const auto show_progress = [&](std::uint64_t done) {
    if (!quiet && file_size > 0 && read.Grew(done)) {
      print_message(out, MSG_LOADING_PROGRESS, read.value());
      out.flush();
    }
  };

  LineReader::Piece piece;
  for (;;) {
    // The words point into the read buffer, which the next read changes.
    if (!batch.empty() && !reader.Buffered()) hand_on();
    if (!reader.Next(piece)) break;
    std::string_view word = trim_front(piece.bytes);
    if (!piece.last) {
      // A line longer than the buffer: its word may start in a later piece.
      hand_on();
      while (word.empty() && !piece.last && reader.Next(piece)) word = trim_front(piece.bytes);
      if (!piece.last) {
        LongWord pieces(reader, word, reader.LineNumber(), false);
        if (word.front() == skip) {
          if (!quiet) name_skipped(out, std::string(word) + "...");
        } else {
          take_long(pieces);
        }
        pieces.Finish();
        show_progress(reader.Consumed());
        continue;
      }
    }
    word = trim_back(word);
    if (word.empty()) continue;
    if (word.front() == skip) {
      if (!quiet) name_skipped(out, word);
      continue;
    }
    if (word.size() > long_word) {
      hand_on();
      LongWord whole(reader, word, reader.LineNumber(), true);
      take_long(whole);
      show_progress(reader.Consumed());
      continue;
    }
    batch.push_back(word);
    batch_read = reader.Consumed();
    show_progress(batch_read);
    if (batch.size() == kBatchWords) hand_on();
  }
  hand_on();
}
