#include "mossel/word_set.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "mossel/dictionary_scan.h"
#include "mossel/messages.h"

namespace {

// Words ahead whose bytes gather() asks for while it copies one.
constexpr std::size_t kGatherPrefetchDistance = 16;
// Word offsets take 40 bits of an entry.
constexpr std::uint64_t kMaxDictionaryBytes = std::uint64_t{1} << 40;

// The first eight bytes of a word as a big-endian number, zero-padded.
std::uint64_t key_of(const char* word, std::size_t length) {
  if (length >= 8) {
    std::uint64_t key;
    std::memcpy(&key, word, 8);
    return std::endian::native == std::endian::little ? __builtin_bswap64(key) : key;
  }
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    key <<= 8;
    if (i < length) key |= static_cast<unsigned char>(word[i]);
  }
  return key;
}

// The key of the eight bytes from `depth` on of a word `length` long.
std::uint64_t key_from(const char* word, std::size_t length, std::size_t depth) {
  return depth >= length ? 0 : key_of(word + depth, length - depth);
}

// Moves each of the entries into its bucket, in place: bucket b ends at
// ends[b] (ends rise), `next` holds as many places to work in. Each entry
// moves straight to the next free place of its bucket; the one it displaces
// moves on the same way, until an entry of the bucket being filled comes
// back.
template <typename Entry, typename BucketOf>
void place_in_buckets(Entry* entries, const std::size_t* ends, std::size_t* next,
                      std::size_t buckets, BucketOf bucket_of) {
  std::size_t begin = 0;
  for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
    next[bucket] = begin;
    begin = ends[bucket];
  }
  for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
    while (next[bucket] < ends[bucket]) {
      Entry moving = entries[next[bucket]];
      for (std::size_t home = bucket_of(moving); home != bucket; home = bucket_of(moving)) {
        std::swap(moving, entries[next[home]++]);
      }
      entries[next[bucket]++] = moving;
    }
  }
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

void WordSet::SortByKey(Entry* begin, Entry* end, unsigned shift) {
  // A byte at a time from the top, which costs two passes over the entries
  // however alike their keys are; a byte they all share costs one.
  constexpr std::size_t kFewEntries = 64;
  constexpr std::size_t kBuckets = 256;
  const auto count = static_cast<std::size_t>(end - begin);
  if (count <= kFewEntries) {
    std::sort(begin, end, [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return;
  }
  const auto bucket_of = [shift](const Entry& entry) { return (entry.key >> shift) & 0xFF; };
  std::size_t ends[kBuckets] = {};
  for (const Entry* entry = begin; entry != end; ++entry) ++ends[bucket_of(*entry)];
  const bool one_bucket = std::find(ends, ends + kBuckets, count) != ends + kBuckets;
  std::size_t total = 0;
  for (std::size_t& bucket_end : ends) bucket_end = total += bucket_end;
  if (!one_bucket) {
    std::size_t next[kBuckets];
    place_in_buckets(begin, ends, next, kBuckets, bucket_of);
  }
  if (shift == 0) return;
  std::size_t bucket_begin = 0;
  for (const std::size_t bucket_end : ends) {
    if (bucket_end - bucket_begin > 1)
      SortByKey(begin + bucket_begin, begin + bucket_end, shift - 8);
    bucket_begin = bucket_end;
  }
}

void WordSet::SortFrom(Entry* begin, Entry* end, std::size_t depth) {
  // Equal keys mean equal eight bytes from `depth` on, a word that ends
  // within them padded with zeros: it then is a prefix of the other word and
  // comes first, the shorter before the longer. The words that go on past
  // these bytes, equal so far, come last in their run and are sorted by
  // their next eight bytes, as a range of their own: words that share tens
  // of thousands of bytes make as many ranges one inside the other, so they
  // wait in a list rather than on the stack.
  struct Range {
    Entry* begin;
    Entry* end;
    std::size_t depth;
  };
  const auto length = [](const Entry& entry) { return entry.place & kLengthMask; };
  std::vector<Range> ranges = {{begin, end, depth}};
  while (!ranges.empty()) {
    const Range range = ranges.back();
    ranges.pop_back();
    const std::size_t reach = range.depth + 8;
    const auto ends_within = [&](const Entry& entry) { return length(entry) <= reach; };
    // One key for all, as where every word shares a long prefix, needs no
    // sorting by key.
    if (!std::all_of(range.begin, range.end,
                     [&](const Entry& entry) { return entry.key == range.begin->key; }))
      SortByKey(range.begin, range.end, 56);
    for (Entry* run = range.begin; run != range.end;) {
      Entry* run_end = run + 1;
      while (run_end != range.end && run_end->key == run->key) ++run_end;
      Entry* const longer = std::partition(run, run_end, ends_within);
      std::sort(run, longer, [&](const Entry& a, const Entry& b) { return length(a) < length(b); });
      // Equal keys and lengths of words that end within them: the same word.
      for (Entry* entry = run + 1; entry < longer; ++entry)
        if (length(*entry) == length(entry[-1])) entry->place |= kRepeat;
      if (run_end - longer > 1) {
        for (Entry* entry = longer; entry != run_end; ++entry)
          entry->key = key_from(m_bytes.get() + (entry->place >> 24), length(*entry), reach);
        ranges.push_back({longer, run_end, reach});
      }
      run = run_end;
    }
  }
}

void WordSet::SortUnique() {
  // The first two bytes split the words into buckets in place; each bucket
  // is small enough to be sorted within the cache.
  const std::vector<std::size_t> bucket_ends = PartitionByFirstBytes(m_entries);
  std::size_t begin = 0;
  for (const std::size_t end : bucket_ends) {
    SortFrom(m_entries.data() + begin, m_entries.data() + end, 0);
    begin = end;
  }
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [](const Entry& entry) { return (entry.place & kRepeat) != 0; }),
                  m_entries.end());
}

std::vector<std::size_t> WordSet::PartitionByFirstBytes(
    std::vector<Entry, HugePageAllocator<Entry>>& entries) {
  constexpr std::size_t kBuckets = 1 << 16;
  const auto bucket_of = [](const Entry& entry) { return entry.key >> 48; };
  std::vector<std::size_t> ends(kBuckets, 0);
  for (const Entry& entry : entries) ++ends[bucket_of(entry)];
  std::size_t total = 0;
  for (std::size_t& end : ends) end = total += end;

  std::vector<std::size_t> next(kBuckets);
  place_in_buckets(entries.data(), ends.data(), next.data(), kBuckets, bucket_of);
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
