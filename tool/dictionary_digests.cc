#include "tool/dictionary_digests.h"

#include <vector>

#include "common/bloom/word_digest.h"
#include "tool/dictionary_scan.h"
#include "tool/distinct_count.h"
#include "tool/helper_thread.h"
#include "tool/messages.h"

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
  std::vector<std::uint8_t> digests;
  scan_dictionary(dictionary, skip, quiet, out, [&](const WordBatch& batch) {
    const std::span<const std::string_view> words = batch.words;
    for (const std::string_view word : words) word_length(word);
    digests.resize(words.size() * HASH_DIGESTSIZE);
    helper.Split(words.size(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        PositionDigest(m_compatible, words[i].data(), static_cast<std::uint32_t>(words[i].size()),
                       digests.data() + i * HASH_DIGESTSIZE);
      }
    });
    m_buckets.NoteRead(batch.read, batch.total);
    for (std::size_t i = 0; i < words.size(); ++i)
      m_buckets.Add(digests.data() + i * HASH_DIGESTSIZE);
  });
  m_buckets.Finish();

  const std::uint64_t count = count_distinct(m_buckets, m_memory / 2, m_scratch, helper);
  if (!quiet) {
    end_line(out);
    print_message(out, MSG_WORDS_LOADED, count);
    end_line(out);
  }
  return count;
}
