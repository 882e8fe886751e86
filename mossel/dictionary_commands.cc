// The commands that read a dictionary: count-in-dict, check-dict and
// create-from-dict.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/free_space.h"
#include "common/platform/path_parts.h"
#include "mossel/commands.h"
#include "mossel/dictionary_digests.h"
#include "mossel/dictionary_scan.h"
#include "mossel/filter_files.h"
#include "mossel/messages.h"
#include "mossel/percentage.h"
#include "mossel/word_set.h"

namespace {

// How many words ahead the loops below ask for a word's bytes.
constexpr std::size_t kPrefetchDistance = 8;
// Digests are read back from scratch files in blocks of about this size.
constexpr std::size_t kReadBlock = 1 << 20;
// Digests inserted between two looks at the filling percentage.
constexpr std::size_t kInsertStep = 256;

// The most lines named in the report of words too long to be looked up.
constexpr std::size_t kNamedLines = 10;

[[noreturn]] void throw_too_long(const std::vector<std::uint64_t>& lines,
                                 const std::string& dictionary) {
  std::string named;
  for (std::size_t i = 0; i < lines.size() && i < kNamedLines; ++i)
    named += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  if (lines.size() > kNamedLines)
    named += " and " + std::to_string(lines.size() - kNamedLines) + " more";
  throw std::runtime_error("Lines of " + dictionary + " with a word longer than " +
                           std::to_string(kMaxHeldWord) + " bytes were not looked up: " + named);
}

void announce_analysis(bool quiet, std::ostream& out) {
  if (quiet) return;
  print_message(out, MSG_ANALYZING);
  end_line(out);
}

// The filling percentage of `count` distinct words, shown while the
// digests of all the words read, repeats included, set their bits: after
// `done` of `total` digests, done × count / total of the words count as
// inserted, and every percentage that inserting them one by one would show
// is shown.
class FillingProgress {
 public:
  FillingProgress(std::uint64_t count, std::uint64_t total, bool quiet, std::ostream& out)
      : m_count(count), m_total(total), m_quiet(quiet), m_out(out), m_filled(count) {}

  void Done(std::uint64_t done) {
    if (m_quiet || done < m_nextDone) return;
    const auto inserted =
        static_cast<std::uint64_t>(static_cast<unsigned __int128>(done) * m_count / m_total);
    while (inserted >= m_filled.NextStep()) {
      m_filled.Grew(m_filled.NextStep());
      print_message(m_out, MSG_FILLING_PROGRESS, m_filled.value());
      m_out.flush();
    }
    // The least `done` whose share reaches the next step.
    const std::uint64_t step = m_filled.NextStep();
    m_nextDone =
        step > m_count
            ? UINT64_MAX
            : static_cast<std::uint64_t>(
                  (static_cast<unsigned __int128>(step) * m_total + m_count - 1) / m_count);
  }

 private:
  std::uint64_t m_count;
  std::uint64_t m_total;
  bool m_quiet;
  std::ostream& m_out;
  Percentage m_filled;
  std::uint64_t m_nextDone = 0;
};

}  // namespace

int count_in_dict(const std::string& dictionary, bool compatible, bool quiet, char skip,
                  std::ostream& out, std::size_t memory) {
  announce_analysis(quiet, out);
  DictionaryDigests digests(compatible, memory, {TemporaryFolder()});
  const std::uint64_t count = digests.Load(dictionary, skip, quiet, out);
  std::uint64_t bytes = 0;
  if (count > 0) {
    const std::uint32_t bits =
        compatible ? CompatibleBitsForElements(count) : BitsForElements(count);
    bytes = bits / 8 + std::uint64_t{1};
  }
  if (quiet) {
    out << count << ' ' << bytes;
  } else {
    print_message(out, MSG_WORDS_NEEDED, count, bytes);
  }
  end_line(out);
  return 0;
}

int check_dict(const std::string& filter_name, const std::string& dictionary, bool quiet, char skip,
               bool in_memory, std::ostream& out, const ServedFilterOptions& served) {
  announce_analysis(quiet, out);
  WordSet words;
  load_words(words, dictionary, skip, quiet, out);
  words.gather();

  const auto filter = open_password_filter(filter_name, in_memory, served);

  const WordMessage found(MSG_FOUND);
  const WordMessage not_found(MSG_NOT_FOUND);
  bool last_found = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    words.prefetch(i + kPrefetchDistance);
    const std::string_view word = words[i];
    last_found = filter->Contains(word);
    if (quiet) {
      if (last_found) break;
      continue;
    }
    (last_found ? found : not_found).print_line(out, word);
  }
  if (!words.too_long().empty()) throw_too_long(words.too_long(), dictionary);
  return last_found ? 0 : 1;
}

int create_from_dict(const std::string& filter_name, const std::string& dictionary, bool compatible,
                     bool quiet, char skip, bool in_memory, std::ostream& out,
                     const WriterPolicy& policy, std::size_t memory) {
  announce_analysis(quiet, out);
  // Scratch files beside the filter, or in the folder for temporary files
  // when that one cannot take them or runs short.
  auto digests = std::make_unique<DictionaryDigests>(
      compatible, memory, std::vector<std::string>{FolderOf(filter_name), TemporaryFolder()});
  const std::uint64_t count = digests->Load(dictionary, skip, quiet, out);
  CheckElementCount(count, compatible);

  // The old filter plays no part: other writers wait only from here on.
  NewFilterFile file(filter_name, compatible, policy);
  CBloomFilter& filter = file.filter();
  if (count > 0) {
    filter.Allocate(count, in_memory);
    const DigestBuckets& buckets = digests->Buckets();
    const std::size_t record_size = buckets.RecordSize();
    FillingProgress progress(count, buckets.Records(), quiet, out);
    std::vector<std::uint8_t> block(kReadBlock / record_size * record_size);
    std::uint64_t done = 0;
    for (std::size_t bucket = 0; bucket < DigestBuckets::kBuckets; ++bucket) {
      buckets.Read(bucket, block, [&](const std::uint8_t* records, std::size_t records_count) {
        // In steps, so that the percentages come as often as they grow.
        for (std::size_t i = 0; i < records_count; i += kInsertStep) {
          const std::size_t step = std::min(kInsertStep, records_count - i);
          filter.InsertDigests(records + i * record_size, step, record_size);
          done += step;
          progress.Done(done);
        }
      });
    }
    if (!quiet) end_line(out);
    // The scratch files go before the filter is written beside them.
    digests.reset();
    if (in_memory) filter.Save();
  }
  file.finish();
  return 0;
}
