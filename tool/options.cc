#include "tool/options.h"

#include <string_view>

namespace po = boost::program_options;

namespace {

// The commands, in the order the filter check visits them; each pair of them
// is a conflict, checked in the order the nested loop visits the pairs.
constexpr const char* kCommands[] = {"check-word",    "insert-word", "create-empty",
                                     "create-from-dict", "count-in-dict", "check-dict",
                                     "info"};

}  // namespace

MosselOptions::MosselOptions() {
  m_usage.add_options()
      ("help,h", "Print help message")
      ("version,v", "Print version")
      ("filter,f", po::value<std::string>(&filter),
       "Filename of filter (required with the most options)")
      ("check-word,w", po::value<std::vector<std::string>>(&words)->composing(),
       "Check word in filter")
      ("insert-word,W", po::value<std::vector<std::string>>(&words)->composing(),
       "Insert word to filter")
      ("create-empty,N", po::value<std::int32_t>(&elements), "Create empty filter of n elements")
      ("create-from-dict,E", po::value<std::string>(&dictionary), "Create filter from dictionary")
      ("count-in-dict,a", po::value<std::string>(&dictionary), "Count words in dictionary")
      ("check-dict,c", po::value<std::string>(&dictionary), "Check dictionary in filter")
      ("info,i", "Show information about filter")
      ("compatible,1", "Create Brindle 1.01 compatible filter")
      ("skip,s", po::value<char>(&skip), "Skip lines starting with 'arg' (comments)")
      ("optimize,O", po::value<char>(),
       "Optimize program routines:\n -Od - To work on disk,\n -Om - To work in memory")
      ("quiet,q", "Be quiet");
  m_advanced.add_options()
      ("long-help,H", "Print long-help message")
      ("test-exception,T", po::value<std::string>(&test_exception),
       "Test Exception: a,m,0,b,c,other");
  m_all.add(m_usage).add(m_advanced);
}

bool MosselOptions::Given(const char* name) const {
  const auto found = m_given.find(name);
  return found != m_given.end() && !found->second.defaulted();
}

void MosselOptions::Parse(int argc, const char* const argv[]) {
  // No option takes positional arguments: the empty description makes the
  // library refuse them instead of dropping them.
  const po::positional_options_description no_positional;
  po::store(po::command_line_parser(argc, argv).options(m_all).positional(no_positional).run(),
            m_given);
  po::notify(m_given);

  for (auto first = std::begin(kCommands); first != std::end(kCommands); ++first) {
    for (auto second = first + 1; second != std::end(kCommands); ++second) {
      if (Given(*first) && Given(*second)) {
        throw po::error(std::string("Conflicting options '") + *first + "' and '" + *second +
                        "'.");
      }
    }
  }
  for (const char* command : kCommands) {
    if (Given(command) && !Given("filter")) {
      throw po::error(std::string("Option '") + command + "' requires option '" + "filter" +
                      "'.");
    }
  }
  if (Given("optimize")) {
    switch (m_given["optimize"].as<char>()) {
      case 'd':
        optimize = OptimizeMode::Disk;
        break;
      case 'm':
        optimize = OptimizeMode::Memory;
        break;
      default:
        throw po::error("Invalid Argument In 'Optimize' option");
    }
  }
}
