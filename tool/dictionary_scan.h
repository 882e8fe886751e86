// Reading a dictionary file once from start to end: its lines trimmed,
// empty ones dropped and those that start with the skip character named,
// and the words handed on in batches while the share read is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// A batch of words, valid only while the consumer runs, and how far the
// dictionary had been read after its last word: `read` of `total` bytes
// (`total` is 0 when the dictionary is a pipe, which has no length).
struct WordBatch {
  std::span<const std::string_view> words;
  std::uint64_t read;
  std::uint64_t total;
};
using WordConsumer = std::function<void(const WordBatch&)>;

// The length of a dictionary word as the digests take it: 32 bits. A longer
// word throws std::runtime_error.
std::uint32_t word_length(std::string_view word);

// Reads `dictionary` (one word per line; "-" is standard input) in large
// blocks. Each line is trimmed of the bytes 0x09 to 0x0D and 0x20; empty
// lines are ignored and lines that start with `skip` are skipped (and named
// on `out` unless `quiet`). Unless `quiet`, the share of a regular file read
// so far is shown in percent as it grows, after each word. The words go to
// `take` in file order. A file that cannot be opened or read throws
// CWin32Error, a device that is no terminal std::runtime_error.
void scan_dictionary(const std::string& dictionary, char skip, bool quiet, std::ostream& out,
                     const WordConsumer& take);
