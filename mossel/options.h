// The command line of mossel: its two option groups, the parsing and the
// checks that run before a command is chosen.
#pragma once

#include <boost/program_options.hpp>

#include "common/filter/served_filter_options.h"
#include "mossel/commands.h"

#include <cstdint>
#include <string>
#include <vector>

// A value the command line gives that no run could use (a rate or count
// out of range or no number at all): reported like the library's errors,
// with an exit code of its own.
class CommandLineError : public boost::program_options::error {
 public:
  using boost::program_options::error::error;
};

// Where the bit array lives, as -O chose: not chosen, on disk or in memory.
enum class OptimizeMode { None, Disk, Memory };

class MosselOptions {
 public:
  MosselOptions();

  // Parses `argv` against both groups, then checks, in this order, that no
  // two commands were given together, that each command has a filter and
  // that "optimize" names d or m. Failures throw the options library's
  // error type; a bad value of --fp, --min-count or a time-out throws
  // CommandLineError. The --filter-... options need a filter URL.
  void Parse(int argc, const char* const argv[]);

  // Whether the option of this long name was given on the command line.
  // -H alone, without inputs, counts as "long-help", not as
  // "create-from-hashes".
  bool Given(const char* name) const;

  const boost::program_options::options_description& Usage() const { return m_usage; }
  const boost::program_options::options_description& Advanced() const { return m_advanced; }

  std::string filter;
  std::string dictionary;
  std::int32_t elements = 0;
  std::vector<std::string> words;
  char skip = '\0';
  std::string test_exception;
  OptimizeMode optimize = OptimizeMode::None;
  // create-from-hashes: inputs, --plain, --key, --fp and --min-count.
  HashSetBuild hash_set;
  // How a filter URL is read: --filter-ca-file and the two time-outs.
  ServedFilterOptions served;

 private:
  boost::program_options::options_description m_usage{"Usage"};
  boost::program_options::options_description m_advanced{"Advanced options"};
  boost::program_options::options_description m_all;
  boost::program_options::variables_map m_given;
  std::string m_key;
  std::string m_rate;
  std::string m_minCount;
  std::string m_connectTimeout;
  std::string m_timeout;
};
