#include "tool/dictionary_scan.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "common/platform/file_descriptor.h"
#include "tool/messages.h"
#include "tool/percentage.h"

namespace {

// Dictionary lines are trimmed of these bytes only, whatever the locale says.
constexpr bool is_blank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
}

// The first size of the read buffer; it grows only for a line longer than it.
constexpr std::size_t kReadBlock = 4 << 20;
constexpr std::size_t kBatchWords = 1 << 15;

}  // namespace

std::uint32_t word_length(std::string_view word) {
  if (word.size() > UINT32_MAX) throw std::runtime_error("Dictionary word longer than 4 GiB");
  return static_cast<std::uint32_t>(word.size());
}

void scan_dictionary(const std::string& dictionary, char skip, bool quiet, std::ostream& out,
                     const WordConsumer& take) {
  const FileDescriptor file = OpenInputStream(dictionary);
  // Only a regular file has a size to show a percentage of.
  const bool sized = file.Kind() == FileKind::Regular;
  const std::uint64_t file_size = sized ? file.Length() : 0;
  Percentage read(file_size);

  std::vector<char> buffer(kReadBlock);
  std::size_t held = 0;           // bytes in the buffer
  std::size_t line_start = 0;     // the first byte of the buffer not yet scanned
  std::uint64_t buffer_from = 0;  // the file offset of the buffer's first byte
  bool at_end = false;
  std::vector<std::string_view> batch;
  batch.reserve(kBatchWords);
  std::uint64_t batch_read = 0;
  const auto hand_on = [&] {
    if (batch.empty()) return;
    take(WordBatch{batch, batch_read, file_size});
    batch.clear();
  };

  for (;;) {
    const char* const bytes = buffer.data();
    while (line_start < held) {
      const void* newline = std::memchr(bytes + line_start, '\n', held - line_start);
      if (newline == nullptr && !at_end) break;  // the line goes on in the next block
      const std::size_t line_end = newline ? static_cast<const char*>(newline) - bytes : held;
      const std::size_t next_line = newline ? line_end + 1 : held;

      std::size_t begin = line_start;
      std::size_t end = line_end;
      while (begin < end && is_blank(bytes[begin])) ++begin;
      while (end > begin && is_blank(bytes[end - 1])) --end;
      line_start = next_line;
      if (begin == end) continue;

      const std::string_view line(bytes + begin, end - begin);
      if (line.front() == skip) {
        if (!quiet) {
          print_message(out, MSG_SKIPPING, line);
          end_line(out);
        }
        continue;
      }
      batch.push_back(line);
      batch_read = buffer_from + next_line;
      // Percent of the file read; a file that grew while it was read counts
      // as complete once its first length is reached.
      if (!quiet && sized && read.Grew(batch_read)) {
        print_message(out, MSG_LOADING_PROGRESS, read.value());
        out.flush();
      }
      if (batch.size() == kBatchWords) hand_on();
    }
    // The words point into the buffer, which is about to change.
    hand_on();
    if (at_end) return;

    // The unfinished line moves to the front; a line longer than the buffer
    // makes it grow.
    std::memmove(buffer.data(), buffer.data() + line_start, held - line_start);
    buffer_from += line_start;
    held -= line_start;
    line_start = 0;
    if (held == buffer.size()) buffer.resize(buffer.size() * 2);
    const std::size_t count = file.Read(buffer.data() + held, buffer.size() - held);
    if (count == 0)
      at_end = true;
    else
      held += count;
  }
}
