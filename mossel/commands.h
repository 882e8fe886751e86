// The commands of mossel. Each prints to `out` (console_out in the program),
// returns its exit code and lets every failure propagate to the entry
// function's catch chain. `in_memory` tells whether a command keeps the bit
// array in memory or works on the file; command_table.cc chooses it. The
// commands that read a filter named by a URL read it as `served` says.
// Commands that only read a filter open it read only and take no lock.
// Commands that write one hold its writer lock as `policy` says
// (filter_files.h); those that write a whole filter (create-from-dict,
// create-empty, insert-word in memory) write it to a new file that replaces
// the old one only when complete, so that a failure leaves the old filter as
// it was; insert-word on disk sets each bit in the file itself. Dictionaries
// and hash lists are read by OpenInputStream and the shared LineReader: "-"
// is standard input, pipes and FIFOs are read without percentages.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/filter/hash_set_format.h"
#include "common/filter/served_filter_options.h"
#include "mossel/dictionary_digests.h"
#include "mossel/filter_files.h"

// Prints the number of distinct words and the bytes of the bit array a
// filter for them needs. The words are counted in at most `memory` bytes
// (the tests make it small), with scratch files for the rest in the folder
// for temporary files.
int count_in_dict(const std::string& dictionary, bool compatible, bool quiet, char skip,
                  std::ostream& out, std::size_t memory = kDictionaryMemory);
// Looks up every dictionary word in set order. 1 when the last word looked up
// is absent or there is none, else 0; quiet stops at the first word present.
// It holds the distinct words in memory. Words longer than kMaxHeldWord are
// not looked up: their lines are named in a std::runtime_error thrown once
// the others have been.
int check_dict(const std::string& filter, const std::string& dictionary, bool quiet, char skip,
               bool in_memory, std::ostream& out, const ServedFilterOptions& served = {});
// Makes a filter sized for the dictionary's distinct words and inserts them.
// The dictionary is read, and the element count checked, before the filter
// file is touched or locked. The words are counted and inserted as
// count_in_dict counts them, its scratch files beside the filter while that
// folder can take them; the memory taken beyond `memory` is the bit array's.
int create_from_dict(const std::string& filter, const std::string& dictionary, bool compatible,
                     bool quiet, char skip, bool in_memory, std::ostream& out,
                     const WriterPolicy& policy = {}, std::size_t memory = kDictionaryMemory);
// What create-from-hashes reads and makes.
struct HashSetBuild {
  std::vector<std::string> inputs;      // files, folders of range files, "-"
  bool plain = false;                   // word lists instead of hash lists
  std::optional<KeyKind> key;           // else the hash lists' own; word lists: KeyKind::Word
  double rate = HASH_SET_DEFAULT_RATE;  // within the limits: the command line checks it
  std::uint64_t min_count = 1;
  char skip = '\0';  // word lists only
  bool quiet = false;
};
// Makes a hash-set filter of the distinct hashes (or words) of the inputs.
// Every input is read, its distinct keys brought into order (in scratch
// files beside the filter while that folder can take them, in at most
// `memory` bytes for input that is not in order), before the filter file is
// touched or locked; it is then written to a replacement file. The filter's
// folder is checked before any input is read. Input that keeps no entry,
// or more distinct keys than the rate allows (MostKeys), is refused with
// the old filter left as it was; input in order is refused for the rate at
// the first key too many. Malformed lines, and words of word lists too long
// to be keyed, are reported on `err`.
int create_from_hashes(const std::string& filter, const HashSetBuild& build, std::ostream& out,
                       std::ostream& err, const WriterPolicy& policy = {},
                       std::size_t memory = kDictionaryMemory);
// Makes an all-zero filter for `elements` elements (0: header only). A
// negative or too large count is refused before the file is touched.
int create_empty(const std::string& filter, std::int32_t elements, bool compatible, bool in_memory,
                 const WriterPolicy& policy = {});
// Inserts the words into an existing Bloom filter; a hash-set filter is
// refused (std::runtime_error): it is made anew, not updated.
int insert_word(const std::string& filter, const std::vector<std::string>& words, bool in_memory,
                const WriterPolicy& policy = {});
// Reports each word as found or not; the exit code is 0 whatever the results.
int check_word(const std::string& filter, const std::vector<std::string>& words, bool quiet,
               bool in_memory, std::ostream& out, const ServedFilterOptions& served = {});
// Describes the filter's header, filling and false-positive rate (for a
// hash-set filter its key, entries, size and designed rate); with `quiet`
// it does nothing at all.
int info(const std::string& filter, bool quiet, bool in_memory, std::ostream& out,
         const ServedFilterOptions& served = {});
// info for a hash-set filter.
void hash_set_info(const std::string& filter, std::ostream& out,
                   const ServedFilterOptions& served = {});
// The version header and the parameters of both filter formats.
int version(std::ostream& out);

// Three lines from the version values embedded in the program: trademark and
// file version, copyright, and an empty line.
void print_version_header(std::ostream& stream);
