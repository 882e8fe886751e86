// The commands on a filter file alone: create-empty, insert-word,
// check-word and info.
#include <bit>
#include <boost/format.hpp>
#include <cmath>
#include <stdexcept>
#include <string>

#include "common/filter/password_filter.h"
#include "mossel/commands.h"
#include "mossel/filter_files.h"
#include "mossel/messages.h"

int create_empty(const std::string& filter_name, std::int32_t elements, bool compatible,
                 bool in_memory, const WriterPolicy& policy) {
  // Checked before the cast to unsigned, which would turn -1 into a huge count. Both checks come
  // before the lock is taken and a new file made.
  if (elements < 0) {
    throw std::invalid_argument("The number of elements must not be negative: " +
                                std::to_string(elements));
  }
  CheckElementCount(static_cast<std::uint64_t>(elements), compatible);
  NewFilterFile file(filter_name, compatible, policy);
  // Zero elements skip both Allocate and Save, so the file is committed just as NewFilterFile
  // created it.
  if (elements != 0) {
    file.filter().Allocate(static_cast<std::uint64_t>(elements), in_memory);
    if (in_memory) file.filter().Save();
  }
  file.finish();
  return 0;
}

// On disk each bit is set in the file itself; in memory the whole filter is
// written anew and replaces the file.
int insert_word(const std::string& filter_name, const std::vector<std::string>& words,
                bool in_memory, const WriterPolicy& policy) {
  const auto insert_all = [&](CBloomFilter& filter) {
    for (const std::string& word : words)
      filter.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
  };
  // Tested before any lock, so the refusal never waits for another writer. A filter URL counts as
  // a hash set and ends here too.
  if (is_hash_set_file(filter_name)) {
    throw std::runtime_error(
        "A hash-set filter is rebuilt, not updated: make it anew with --create-from-hashes");
  }
  CBloomFilter filter;
  if (!in_memory) {
    const FilterWriteLock lock(filter_name, policy);
    // Only under the lock: another writer's replacement file is made while it holds the same lock,
    // so none in use can be taken for a leftover.
    RemoveStaleTemporaries(filter_name);
    open_filter(filter, filter_name, CBloomFilter::OpenMode::ReadWrite, false);
    insert_all(filter);
    // Closed by hand because filter is declared outside this block and outlives the lock; the file
    // must be finished before the next writer gets in.
    filter.Close();
    return 0;
  }
  // The lock comes before the reading. Were the filter loaded first, words that another writer
  // added in the meantime would be lost when this copy replaces the file.
  FilterReplacement replacement(filter_name, policy);
  open_filter(filter, filter_name, CBloomFilter::OpenMode::ReadOnly, true);
  insert_all(filter);
  filter.SaveAs(replacement.File().Duplicate());
  filter.Close();
  replacement.Commit();
  return 0;
}

// Returns 0 whether or not the words are found; the answer is only in the text on `out`. With
// `quiet` the filter is still opened and searched, so errors still come up.
int check_word(const std::string& filter_name, const std::vector<std::string>& words, bool quiet,
               bool in_memory, std::ostream& out, const ServedFilterOptions& served) {
  const auto filter = open_password_filter(filter_name, in_memory, served);
  for (const std::string& word : words) {
    const bool found = filter->Contains(word);
    if (!quiet) {
      print_message(out, found ? MSG_FOUND : MSG_NOT_FOUND, word);
      end_line(out);
    }
  }
  return 0;
}

int info(const std::string& filter_name, bool quiet, bool in_memory, std::ostream& out,
         const ServedFilterOptions& served) {
  // Returns before the file is touched, so a missing or damaged filter goes unnoticed here.
  if (quiet) return 0;
  if (is_hash_set_file(filter_name)) {
    hash_set_info(filter_name, out, served);
    return 0;
  }
  CBloomFilter filter;
  open_filter(filter, filter_name, CBloomFilter::OpenMode::ReadOnly, in_memory);

  std::uint64_t ones = 0;
  const std::uint32_t byte_size = filter.ByteSize();
  for (std::uint32_t index = 0; index < byte_size; ++index) {
    ones += static_cast<unsigned>(std::popcount(filter.GetByte(index)));
  }
  const CBloomHeader& header = filter.Header();
  const std::uint32_t m = header.BitCount();
  const std::uint32_t k = header.HashCount();
  // The share of bits that are set, then the chance that all k bits of a word not inserted happen
  // to be set. With 500 of 1000 bits set and k = 10, the filling is 0.5 and the rate 0.5^10, shown
  // as 0.098%.
  const double filling = 1.0 - (static_cast<double>(m) - static_cast<double>(ones)) / m;
  const double false_positive_rate = std::pow(filling, k);
  // The high byte is the major number and the low byte the minor one, so 0x0101 is shown as 1.01.
  const unsigned version = header.IsCompatible() ? 0x0101 : header.Version();

  out << "Bloom filter " << filter_name << " has header:";
  end_line(out);
  out << boost::format("Version: %u.%02u") % (version >> 8) % (version & 0xFF);
  end_line(out);
  out << "Size: " << m << " bits (" << (m / 8 + std::uint64_t{1}) << " bytes)";
  end_line(out);
  out << "Hash functions: " << k;
  end_line(out);
  out << boost::format("Filling: %.3f%%") % (filling * 100);
  end_line(out);
  out << boost::format("False positive rate: %.3f%%") % (false_positive_rate * 100);
  end_line(out);
  return 0;
}
