// The commands that read a dictionary: count-in-dict, check-dict and
// create-from-dict.
#include <cstdint>
#include <stdexcept>

#include "tool/commands.h"
#include "tool/filter_files.h"
#include "tool/messages.h"
#include "tool/percentage.h"
#include "tool/word_set.h"

namespace {

// How many words ahead the loops below ask for a word's bytes.
constexpr std::size_t kPrefetchDistance = 8;

// Words are hashed with a 32-bit length.
std::uint32_t word_length(std::string_view word) {
  if (word.size() > UINT32_MAX) throw std::runtime_error("Dictionary word longer than 4 GiB");
  return static_cast<std::uint32_t>(word.size());
}

void announce_analysis(bool quiet, std::ostream& out) {
  if (quiet) return;
  print_message(out, MSG_ANALYZING);
  end_line(out);
}

}  // namespace

int count_in_dict(const std::string& dictionary, bool compatible, bool quiet, char skip,
                  std::ostream& out) {
  announce_analysis(quiet, out);
  WordSet words;
  const std::size_t count = load_words(words, dictionary, skip, quiet, out);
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
               bool in_memory, std::ostream& out) {
  announce_analysis(quiet, out);
  WordSet words;
  load_words(words, dictionary, skip, quiet, out);
  words.gather();

  CBloomFilter filter;
  open_filter(filter, filter_name, CBloomFilter::OpenMode::ReadOnly, in_memory);

  const WordMessage found(MSG_FOUND);
  const WordMessage not_found(MSG_NOT_FOUND);
  bool last_found = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    words.prefetch(i + kPrefetchDistance);
    const std::string_view word = words[i];
    last_found = filter.Check(word.data(), word_length(word));
    if (quiet) {
      if (last_found) break;
      continue;
    }
    (last_found ? found : not_found).print_line(out, word);
  }
  return last_found ? 0 : 1;
}

int create_from_dict(const std::string& filter_name, const std::string& dictionary, bool compatible,
                     bool quiet, char skip, bool in_memory, std::ostream& out) {
  announce_analysis(quiet, out);
  WordSet words;
  const std::size_t count = load_words(words, dictionary, skip, quiet, out);
  CheckElementCount(count, compatible);

  NewFilterFile file(filter_name, compatible);
  CBloomFilter& filter = file.filter();
  if (count > 0) {
    filter.Allocate(count, in_memory);
    Percentage filled(count);
    for (std::size_t i = 0; i < count; ++i) {
      words.prefetch(i + kPrefetchDistance);
      const std::string_view word = words[i];
      filter.Insert(word.data(), word_length(word));
      if (!quiet && filled.Grew(i + 1)) {
        print_message(out, MSG_FILLING_PROGRESS, filled.value());
        out.flush();
      }
    }
    if (!quiet) end_line(out);
    if (in_memory) filter.Save();
  }
  file.finish();
  return 0;
}
