#include "mossel/dictionary_digests.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

#include "common/filter/word_digest.h"
#include "mossel/dictionary_scan.h"
#include "mossel/distinct_count.h"
#include "mossel/helper_thread.h"
#include "mossel/messages.h"

namespace {

// The words that a thread hashes at a time.
constexpr std::size_t kChunkWords = 1024;

// The digest of a word handed in pieces whose last blanks are known only at
// its end: `m_word` has taken the bytes up to the last one seen that is not
// blank, `m_withBlanks` the blanks after them too, and becomes the word's
// digest once a byte that is not blank follows them.
class TrimmedWordDigest {
 public:
  explicit TrimmedWordDigest(bool compatible)
      : m_word(compatible ? DigestStream::Kind::Sha1 : DigestStream::Kind::Sha256),
        m_withBlanks(m_word) {}

  void Add(std::string_view bytes) {
    std::size_t end = bytes.size();
    while (end > 0 && is_blank(bytes[end - 1])) --end;
    if (end > 0) {
      if (m_blanks > 0) {
        m_word = m_withBlanks;
        m_length += m_blanks;
        m_blanks = 0;
      }
      m_word.Update(bytes.data(), end);
      m_length += end;
    }
    if (end < bytes.size()) {
      if (m_blanks == 0) m_withBlanks = m_word;
      m_withBlanks.Update(bytes.data() + end, bytes.size() - end);
      m_blanks += bytes.size() - end;
    }
  }

  void Final(std::uint8_t out[HASH_DIGESTSIZE]) {
    word_length(m_length);
    m_word.Final(out);
  }

 private:
  DigestStream m_word;
  DigestStream m_withBlanks;
  std::uint64_t m_length = 0;  // of the word without the blanks at its end
  std::uint64_t m_blanks = 0;  // after it so far
};

}  // namespace

DictionaryDigests::DictionaryDigests(bool compatible, std::size_t memory,
                                     std::vector<std::string> scratch_folders)
    : m_compatible(compatible),
      m_memory(memory),
      m_scratch(std::move(scratch_folders)),
      // Half the memory holds digests while the dictionary is read, half
      // counts them; a bucket that has gone to its file frees its half.
      m_buckets(PositionDigestSize(compatible), memory / 2, m_scratch) {}

std::uint64_t DictionaryDigests::Load(const std::string& dictionary, char skip, bool quiet,
                                      std::ostream& out) {
  HelperThread helper;
  const auto take = [&](const WordBatch& batch) {
    const std::span<const std::string_view> words = batch.words;
    m_buckets.NoteRead(batch.read, batch.total);
    // Both threads take chunks of the words in turn, so that neither waits
    // long for the other when one of them is slowed; each keeps its digests
    // in a lane of its own.
    std::atomic<std::size_t> next_chunk = 0;
    helper.Split(DigestBuckets::kLanes, [&](std::size_t lane, std::size_t) {
      // The digests of a chunk are made first and kept after, so that the
      // copies into the buckets, which mostly miss the cache, overlap.
      std::array<std::uint8_t, kChunkWords * HASH_DIGESTSIZE> digests;
      for (;;) {
        const std::size_t begin = next_chunk.fetch_add(kChunkWords);
        if (begin >= words.size()) return;
        const std::size_t end = std::min(begin + kChunkWords, words.size());
        for (std::size_t i = begin; i < end; ++i) {
          PositionDigest(m_compatible, words[i].data(), word_length(words[i].size()),
                         digests.data() + (i - begin) * HASH_DIGESTSIZE);
        }
        for (std::size_t i = 0; i < end - begin; ++i)
          m_buckets.Add(lane, digests.data() + i * HASH_DIGESTSIZE);
      }
    });
  };
  // A word longer than the read buffer is hashed as it is read, here, while
  // the helper has nothing to do.
  const auto take_long = [&](LongWord& word) {
    TrimmedWordDigest digest(m_compatible);
    std::string_view bytes;
    while (word.Next(bytes)) digest.Add(bytes);
    std::uint8_t out[HASH_DIGESTSIZE];
    digest.Final(out);
    m_buckets.Add(0, out);
  };
  scan_dictionary(dictionary, skip, quiet, out, SIZE_MAX, take, take_long);
  m_buckets.Finish();

  const std::uint64_t count = count_distinct(m_buckets, m_memory / 2, m_scratch, helper);
  if (!quiet) {
    end_line(out);
    print_message(out, MSG_WORDS_LOADED, count);
    end_line(out);
  }
  return count;
}
