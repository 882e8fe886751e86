#include "tool/word_set.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "common/platform/file_descriptor.h"
#include "tool/messages.h"
#include "tool/percentage.h"

namespace {

// Dictionary lines are trimmed of these bytes only, whatever the locale says.
constexpr bool is_blank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
}

// Words ahead whose bytes gather() asks for while it copies one.
constexpr std::size_t kGatherPrefetchDistance = 16;
constexpr std::size_t kReadChunk = 16 * 1024 * 1024;
// The bytes first made room for when reading a pipe, whose length is unknown.
constexpr std::uint64_t kStreamGuess = 1024 * 1024;
// Word offsets take 40 bits of an entry.
constexpr std::uint64_t kMaxDictionaryBytes = std::uint64_t{1} << 40;

std::uint64_t key_of(const char* word, std::size_t length) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    key <<= 8;
    if (i < length) key |= static_cast<unsigned char>(word[i]);
  }
  return key;
}

}  // namespace

WordSet::Bytes WordSet::AllocateBytes(std::size_t size) {
  return Bytes(static_cast<char*>(AllocateLarge(size)), LargeBlockDeleter{size});
}

void WordSet::ReadWholeFile(const FileDescriptor& file, std::uint64_t expected) {
  // One byte more than expected, so that the read which finds the end of
  // the file does not need a larger buffer first. Reads go on from where the
  // last one ended, so a pipe is read as well as a file.
  std::size_t capacity = static_cast<std::size_t>(expected + 1);
  m_bytes = AllocateBytes(capacity);
  m_length = 0;
  for (;;) {
    if (m_length == capacity) {  // more than expected: a pipe, or a file that grew
      Bytes larger = AllocateBytes(capacity * 2);
      std::memcpy(larger.get(), m_bytes.get(), m_length);
      m_bytes = std::move(larger);
      capacity *= 2;
    }
    const std::size_t count =
        file.Read(m_bytes.get() + m_length, std::min(kReadChunk, capacity - m_length));
    if (count == 0) return;
    m_length += count;
    if (m_length >= kMaxDictionaryBytes) throw std::runtime_error("Dictionary file too large");
  }
}

void WordSet::clear() {
  m_entries = {};
  m_bytes.reset();
  m_length = 0;
}

void WordSet::Add(std::size_t offset, std::size_t length) {
  m_entries.push_back({key_of(m_bytes.get() + offset, length),
                       std::uint64_t{offset} << 24 | std::min<std::uint64_t>(length, kLongWord)});
}

std::string_view WordSet::View(const Entry& entry) const {
  const std::size_t offset = entry.place >> 24;
  std::size_t length = entry.place & kLongWord;
  const char* word = m_bytes.get() + offset;
  if (length == kLongWord) {
    const void* line_end = std::memchr(word, '\n', m_length - offset);
    length = line_end ? static_cast<const char*>(line_end) - word : m_length - offset;
    while (length > 0 && is_blank(word[length - 1])) --length;
  }
  return {word, length};
}

bool WordSet::TailLess(const Entry& a, const Entry& b) const {
  // Equal keys mean equal first eight bytes, a word shorter than that being
  // padded with zeros: it is then a prefix of the other word and comes first.
  // Only two longer words need their text compared.
  const std::uint64_t length_a = a.place & kLongWord;
  const std::uint64_t length_b = b.place & kLongWord;
  if (std::min(length_a, length_b) <= 8) return length_a < length_b;
  return View(a).substr(8) < View(b).substr(8);
}

void WordSet::SortUnique() {
  const auto less = [this](const Entry& a, const Entry& b) {
    if (a.key != b.key) return a.key < b.key;
    return TailLess(a, b);
  };
  // The first two bytes split the words into buckets in place; each bucket
  // is small enough to be sorted within the cache.
  const std::vector<std::size_t> bucket_ends = PartitionByFirstBytes(m_entries);
  std::size_t begin = 0;
  for (const std::size_t end : bucket_ends) {
    std::sort(m_entries.begin() + begin, m_entries.begin() + end, less);
    begin = end;
  }
  const auto end =
      std::unique(m_entries.begin(), m_entries.end(), [this](const Entry& a, const Entry& b) {
        return a.key == b.key && !TailLess(a, b) && !TailLess(b, a);
      });
  m_entries.erase(end, m_entries.end());
}

std::vector<std::size_t> WordSet::PartitionByFirstBytes(
    std::vector<Entry, HugePageAllocator<Entry>>& entries) {
  constexpr std::size_t kBuckets = 1 << 16;
  const auto bucket_of = [](const Entry& entry) { return entry.key >> 48; };
  std::vector<std::size_t> ends(kBuckets, 0);
  for (const Entry& entry : entries) ++ends[bucket_of(entry)];
  std::size_t total = 0;
  for (std::size_t& end : ends) end = total += end;

  // Each entry moves straight to the next free place of its bucket; the one
  // it displaces moves on the same way, until an entry of the bucket being
  // filled comes back.
  std::vector<std::size_t> next(kBuckets);
  std::size_t begin = 0;
  for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
    next[bucket] = begin;
    begin = ends[bucket];
  }
  for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
    while (next[bucket] < ends[bucket]) {
      Entry moving = entries[next[bucket]];
      for (std::size_t home = bucket_of(moving); home != bucket; home = bucket_of(moving)) {
        std::swap(moving, entries[next[home]++]);
      }
      entries[next[bucket]++] = moving;
    }
  }
  return ends;
}

void WordSet::gather() {
  std::size_t total = 0;
  for (const Entry& entry : m_entries) total += View(entry).size() + 1;
  Bytes gathered = AllocateBytes(total);
  std::size_t at = 0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    prefetch(i + kGatherPrefetchDistance);
    Entry& entry = m_entries[i];
    const std::string_view word = View(entry);
    std::memcpy(gathered.get() + at, word.data(), word.size());
    gathered[at + word.size()] = '\n';  // ends the word for a length measured again
    entry.place = std::uint64_t{at} << 24 | (entry.place & kLongWord);
    at += word.size() + 1;
  }
  m_bytes = std::move(gathered);
  m_length = total;
}

std::size_t load_words(WordSet& words, const std::string& dictionary, char skip, bool quiet,
                       std::ostream& out) {
  const FileDescriptor file = OpenInputStream(dictionary);
  // Only a regular file has a size to show a percentage of.
  const bool sized = file.Kind() == FileKind::Regular;
  const std::uint64_t file_size = sized ? file.Length() : 0;
  words.clear();
  words.ReadWholeFile(file, sized ? file_size : kStreamGuess);
  const char* const bytes = words.m_bytes.get();
  const std::size_t length = words.m_length;

  // One entry per line at most: reserving them all at once keeps the peak
  // at the array's final size instead of a doubling's one and a half.
  words.m_entries.reserve(static_cast<std::size_t>(std::count(bytes, bytes + length, '\n')) + 1);

  Percentage read(file_size);
  std::size_t line_start = 0;
  while (line_start < length) {
    const void* newline = std::memchr(bytes + line_start, '\n', length - line_start);
    const std::size_t line_end = newline ? static_cast<const char*>(newline) - bytes : length;
    const std::size_t next_line = newline ? line_end + 1 : length;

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
    words.Add(begin, end - begin);
    // Percent of the file read; a file that grew while it was read counts as
    // complete once its first length is reached.
    if (!quiet && sized && read.Grew(next_line)) {
      print_message(out, MSG_LOADING_PROGRESS, read.value());
      out.flush();
    }
  }

  words.SortUnique();
  if (!quiet) {
    end_line(out);
    print_message(out, MSG_WORDS_LOADED, words.size());
    end_line(out);
  }
  return words.size();
}
