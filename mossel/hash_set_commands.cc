// The commands on hash-set filters: create-from-hashes, and the hash-set
// side of info.
#include <boost/format.hpp>

#include <filesystem>
#include <stdexcept>

#include "common/filter/hash_set_filter.h"
#include "common/filter/hash_set_writer.h"
#include "common/filter/served_hash_set.h"
#include "common/platform/free_space.h"
#include "common/platform/path_parts.h"
#include "mossel/commands.h"
#include "mossel/filter_files.h"
#include "mossel/hash_input.h"
#include "mossel/messages.h"
#include "mossel/percentage.h"
#include "mossel/sorted_prefixes.h"

namespace {

// The inputs as a message names them.
std::string input_names(const std::vector<std::string>& inputs) {
  std::string names;
  for (const std::string& input : inputs)
    names += (names.empty() ? "" : ", ") + (input == "-" ? std::string("standard input") : input);
  return names;
}

// The filter goes into a folder that must be there: checked before the
// inputs are read, for a run that would fail only at its end.
void check_filter_folder(const std::string& filter_name) {
  refuse_served_filter(filter_name);
  const std::string folder = FolderOf(filter_name);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (status.type() == std::filesystem::file_type::not_found)
    throw std::runtime_error("Cannot write " + filter_name + ": the folder " + folder +
                             " does not exist");
  if (status.type() != std::filesystem::file_type::none && !std::filesystem::is_directory(status))
    throw std::runtime_error("Cannot write " + filter_name + ": " + folder + " is no folder");
}

[[noreturn]] void throw_too_many(const HashSetBuild& build, std::uint64_t most) {
  throw std::invalid_argument(
      (boost::format("The false-positive rate %g allows at most %u distinct keys, and the "
                     "inputs (%s) hold more: a larger --fp is needed") %
       build.rate % most % input_names(build.inputs))
          .str());
}

}  // namespace

int create_from_hashes(const std::string& filter_name, const HashSetBuild& build, std::ostream& out,
                       std::ostream& err, const WriterPolicy& policy, std::size_t memory) {
  if (build.plain && build.min_count > 1)
    throw std::invalid_argument("Word lists have no counts for --min-count");
  check_filter_folder(filter_name);

  // Scratch files beside the filter, or in the folder for temporary files
  // when that one cannot take them or runs short.
  ScratchFiles scratch({FolderOf(filter_name), TemporaryFolder()});
  SortedPrefixes prefixes(scratch, memory);
  // Input in order tells its distinct keys as it is read: a rate too small
  // for them stops the reading at once.
  const std::uint64_t most = HashSetLayout::MostKeys(build.rate);
  const PrefixSink sink{
      [&](std::uint64_t prefix) {
        prefixes.Add(prefix);
        if (prefixes.SortedSoFar() > most) throw_too_many(build, most);
      },
      [&](std::uint64_t read, std::uint64_t total) { prefixes.NoteRead(read, total); }};
  const HashInputSummary summary =
      build.plain ? read_word_lists(build.inputs, build.key.value_or(KeyKind::Word), build.skip,
                                    build.quiet, sink, out, err)
                  : read_hash_lists(build.inputs, {build.key, build.min_count, build.quiet}, sink,
                                    out, err);
  const std::uint64_t distinct = prefixes.Finish();
  if (!build.quiet) {
    print_message(out, MSG_HASHES_LOADED, distinct, summary.lines);
    end_line(out);
  }
  // An empty filter would let every password pass.
  if (distinct == 0) {
    std::string reason = std::to_string(summary.lines) + " lines read";
    if (summary.malformed > 0) reason += ", " + std::to_string(summary.malformed) + " malformed";
    if (build.min_count > 1)
      reason += ", none seen " + std::to_string(build.min_count) + " times or more";
    throw std::runtime_error("No entry was kept from " + input_names(build.inputs) + " (" + reason +
                             "): " + filter_name + " is left as it was");
  }
  if (distinct > most) throw_too_many(build, most);

  // The old filter plays no part: other writers wait only from here on.
  FilterReplacement replacement(filter_name, policy);
  HashSetWriter writer(replacement.File(), summary.key, distinct, build.rate, build.min_count);
  Percentage written(distinct);
  std::uint64_t done = 0;
  prefixes.Read([&](const std::uint64_t* block, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) writer.Add(block[i]);
    done += count;
    if (!build.quiet && written.Grew(done)) {
      print_message(out, MSG_WRITING_PROGRESS, written.value());
      out.flush();
    }
  });
  writer.Finish();
  replacement.Commit();
  if (!build.quiet) {
    end_line(out);
    const HashSetHeader& header = writer.Header();
    out << boost::format("Hash-set filter of %u entries (%s keys), %u bytes") % header.entries %
               KeyKindName(header.key) % header.FileLength();
    end_line(out);
  }
  return 0;
}

void hash_set_info(const std::string& filter_name, std::ostream& out,
                   const ServedFilterOptions& served) {
  const std::unique_ptr<HashSetFilter> opened =
      IsFilterUrl(filter_name) ? OpenServedHashSet(filter_name, served)
                               : std::make_unique<HashSetFilter>(filter_name.c_str());
  const HashSetFilter& filter = *opened;
  const HashSetHeader& header = filter.Header();
  // As the Bloom filter's info reads its whole array, this reads every page:
  // a damaged one fails the command.
  filter.VerifyPages();
  if (!header.PageChecksums()) tell_caveat(filter_name, HASH_SET_UNCHECKED_NOTE);
  const double bits_per_entry =
      header.entries == 0 ? 0.0 : 8.0 * static_cast<double>(header.FileLength()) / header.entries;
  out << "Hash-set filter " << filter_name << " has header:";
  end_line(out);
  out << boost::format("Version: %u.%02u") % (header.version >> 8) % (header.version & 0xFF);
  end_line(out);
  out << "Key: " << KeyKindName(header.key);
  end_line(out);
  out << "Entries: " << header.entries;
  end_line(out);
  out << boost::format("Size: %u bytes (%.2f bits per entry)") % header.FileLength() %
             bits_per_entry;
  end_line(out);
  out << boost::format("Pages: %u of %u bytes, index of %u bytes") % header.pages %
             HASH_SET_PAGE_SIZE % header.IndexLength();
  end_line(out);
  out << "Minimum count: " << header.min_count;
  end_line(out);
  out << boost::format("False-positive target: %g") % header.rate;
  end_line(out);
  out << boost::format("False positive rate: %.3g (designed)") % header.DesignedRate();
  end_line(out);
}
