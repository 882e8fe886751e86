#include "mossel/word_set.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "mossel/dictionary_scan.h"
#include "mossel/messages.h"

namespace {

// Words ahead whose bytes gather() asks for while it copies one.
constexpr std::size_t kGatherPrefetchDistance = 16;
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

void WordSet::Reserve(std::size_t size) {
  if (m_capacity - m_length >= size) return;
  const std::size_t capacity = std::max(m_capacity * 2, m_length + size);
  Bytes larger = AllocateBytes(capacity);
  if (m_length > 0) std::memcpy(larger.get(), m_bytes.get(), m_length);
  m_bytes = std::move(larger);
  m_capacity = capacity;
}

void WordSet::clear() {
  m_entries = {};
  m_tooLong.clear();
  m_bytes.reset();
  m_capacity = 0;
  m_length = 0;
}

void WordSet::Add(std::string_view word) {
  const std::size_t offset = m_length;
  if (offset + word.size() >= kMaxDictionaryBytes)
    throw std::runtime_error("Dictionary file too large");
  Reserve(word.size());
  char* const place = m_bytes.get() + offset;
  std::memcpy(place, word.data(), word.size());
  m_length += word.size();
  m_entries.push_back({key_of(place, word.size()), std::uint64_t{offset} << 24 | word.size()});
}

std::string_view WordSet::View(const Entry& entry) const {
  return {m_bytes.get() + (entry.place >> 24), entry.place & kLengthMask};
}

bool WordSet::TailLess(const Entry& a, const Entry& b) const {
  // Equal keys mean equal first eight bytes, a word shorter than that being
  // padded with zeros: it is then a prefix of the other word and comes first.
  // Only two longer words need their text compared.
  const std::uint64_t length_a = a.place & kLengthMask;
  const std::uint64_t length_b = b.place & kLengthMask;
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
  if (m_entries.empty()) return;
  std::size_t total = 0;
  for (const Entry& entry : m_entries) total += View(entry).size();
  Bytes gathered = AllocateBytes(total);
  std::size_t at = 0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    prefetch(i + kGatherPrefetchDistance);
    Entry& entry = m_entries[i];
    const std::string_view word = View(entry);
    std::memcpy(gathered.get() + at, word.data(), word.size());
    entry.place = std::uint64_t{at} << 24 | (entry.place & kLengthMask);
    at += word.size();
  }
  m_bytes = std::move(gathered);
  m_capacity = total;
  m_length = total;
}

std::size_t load_words(WordSet& words, const std::string& dictionary, char skip, bool quiet,
                       std::ostream& out) {
  words.clear();
  const auto take = [&words](const WordBatch& batch) {
    // The words of a regular file take no more room than its bytes: the
    // first batch makes room for them all at once, and for as many entries
    // as lines of eight bytes.
    if (words.m_capacity == 0 && batch.total > 0) {
      words.Reserve(batch.total);
      words.m_entries.reserve(batch.total / 8 + 1);
    }
    for (const std::string_view word : batch.words) words.Add(word);
  };
  // A word in a line longer than the read buffer may still be short when
  // many blanks follow it: the first bytes are kept, and where the last one
  // that is not blank lies tells its length.
  const auto take_long = [&words](LongWord& word) {
    std::string held;
    std::uint64_t length = 0;
    std::uint64_t kept = 0;
    std::string_view bytes;
    while (word.Next(bytes)) {
      if (held.size() <= kMaxHeldWord) held.append(bytes.substr(0, kMaxHeldWord + 1 - held.size()));
      for (std::size_t end = bytes.size(); end > 0; --end) {
        if (!is_blank(bytes[end - 1])) {
          kept = length + end;
          break;
        }
      }
      length += bytes.size();
    }
    if (kept <= kMaxHeldWord)
      words.Add(std::string_view(held).substr(0, kept));
    else
      words.m_tooLong.push_back(word.line());
  };
  scan_dictionary(dictionary, skip, quiet, out, kMaxHeldWord, take, take_long);
  words.SortUnique();
  if (!quiet) {
    end_line(out);
    print_message(out, MSG_WORDS_LOADED, words.size());
    end_line(out);
  }
  return words.size();
}
