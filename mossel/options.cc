/*
 * Turns the command line into filled members or an exception. The constructor ties most options to
 * members; Parse stores the arguments, lets the library write the members, and only then checks
 * which options go together and converts the values that were kept as text. Rates, counts and
 * time-outs arrive as strings so that a bad one is refused here, as a CommandLineError that names
 * the accepted range. The checks ask Given, whose answers rest on what Parse has stored.
 */
#include "mossel/options.h"

#include "mossel/command_table.h"

#include <boost/format.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string_view>
#include <utility>

namespace po = boost::program_options;

namespace {

// Gives refused values one message form, for example: the argument ('-1') for option '--min-count'
// is invalid: a whole number from 0 to 18446744073709551615.
[[noreturn]] void bad_value(const char* option, const std::string& text, const std::string& want) {
  throw CommandLineError("the argument ('" + text + "') for option '--" + option +
                         "' is invalid: " + want);
}

// The whole text as a number of type T, or nothing.
template <typename T>
std::optional<T> whole_number(const std::string& text) {
  T value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with stop at the x
  // and is refused by the second test. Empty text and a number too large for T set the error
  // instead.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

double parse_rate(const std::string& text) {
  const std::optional<double> rate = whole_number<double>(text);
  // The range test is written as a negation because from_chars also reads "nan": both comparisons
  // are false for it, so it is refused.
  if (!rate || !(*rate >= HASH_SET_MIN_RATE && *rate <= HASH_SET_MAX_RATE)) {
    bad_value(
        "fp", text,
        (boost::format("a rate from %g to %g") % HASH_SET_MIN_RATE % HASH_SET_MAX_RATE).str());
  }
  return *rate;
}

std::uint64_t parse_min_count(const std::string& text) {
  // from_chars takes no sign for an unsigned type: "-1" is refused.
  const std::optional<std::uint64_t> count = whole_number<std::uint64_t>(text);
  // 0 is a valid count; 18446744073709551616 is one too many for 64 bits and is refused, not
  // wrapped round.
  if (!count) bad_value("min-count", text, "a whole number from 0 to 18446744073709551615");
  return *count;
}

// Milliseconds, at least one: curl takes no limit at all for 0.
std::chrono::milliseconds parse_milliseconds(const char* option, const std::string& text) {
  // The type sets the upper limit: 4294967296 does not fit 32 bits and comes back as nothing.
  const std::optional<std::uint32_t> value = whole_number<std::uint32_t>(text);
  if (!value || *value == 0) bad_value(option, text, "milliseconds from 1 to 4294967295");
  return std::chrono::milliseconds(*value);
}

// The options that say how a filter URL is read.
constexpr const char* kServedOptions[] = {"filter-ca-file", "filter-connect-timeout",
                                          "filter-timeout"};

}  // namespace

// The descriptions keep the addresses of this object's members, so the object must stay where it
// is until Parse has run. The two word options fill one vector and the three dictionary options
// one string; only Given tells which of them was used. zero_tokens lets -H stand without inputs,
// which Given then reads as a call for the long help.
MosselOptions::MosselOptions() {
  // clang-format off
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
      ("create-from-hashes,H", po::value<std::vector<std::string>>(&hash_set.inputs)
           ->multitoken()->zero_tokens()->value_name("input"),
       "Create hash-set filter from hash lists: files, folders of range files or - "
       "(-H alone: long help)")
      ("plain", "With -H: the inputs are word lists, keyed like passwords")
      ("key", po::value<std::string>(&m_key),
       "With -H: key kind sha1, ntlm or word; by default the hash lists' own, word for --plain")
      ("fp", po::value<std::string>(&m_rate), "With -H: false-positive rate (default: 1e-6)")
      ("min-count", po::value<std::string>(&m_minCount),
       "With -H: keep only hashes seen at least 'arg' times")
      ("info,i", "Show information about filter")
      ("compatible,1", "Create Brindle 1.01 compatible filter")
      ("skip,s", po::value<char>(&skip), "Skip lines starting with 'arg' (comments)")
      ("optimize,O", po::value<char>(),
       "Optimize program routines:\n -Od - To work on disk,\n -Om - To work in memory")
      ("quiet,q", "Be quiet")
      ("no-wait", "Fail instead of waiting while another mossel writes the filter")
      ("filter-ca-file", po::value<std::string>(&served.ca_file)->value_name("file"),
       "With a filter URL: trust the CA certificates in 'file' instead of the system's")
      ("filter-connect-timeout", po::value<std::string>(&m_connectTimeout)->value_name("ms"),
       "With a filter URL: milliseconds to wait for the connection (default: 3000)")
      ("filter-timeout", po::value<std::string>(&m_timeout)->value_name("ms"),
       "With a filter URL: milliseconds one request may take in all (default: 10000)");
  // Kept apart from m_usage so that each group can be printed alone. m_all takes the options the
  // two groups hold when they are added, so both must be complete before that.
  m_advanced.add_options()
      ("long-help", "Print long-help message (also -H alone)")
      ("test-exception,T", po::value<std::string>(&test_exception),
       "Test Exception: a,m,0,b,c,other");
  // clang-format on
  m_all.add(m_usage).add(m_advanced);
}

// Looks the name up in m_given, with two names treated specially because a bare -H changes its
// meaning.
bool MosselOptions::Given(const char* name) const {
  const auto given = [this](const std::string& option) {
    const auto found = m_given.find(option);
    return found != m_given.end() && !found->second.defaulted();
  };
  // The inputs are written by notify, so this is right only after that step of Parse.
  const bool bare_h = given("create-from-hashes") && hash_set.inputs.empty();
  // The string_view makes this compare characters; two const char pointers would compare
  // addresses.
  if (name == std::string_view("create-from-hashes")) return given(name) && !bare_h;
  if (name == std::string_view("long-help")) return given(name) || bare_h;
  return given(name);
}

void MosselOptions::Parse(int argc, const char* const argv[]) {
  // No option takes positional arguments: the empty description makes the
  // library refuse them instead of dropping them.
  const po::positional_options_description no_positional;
  // store only fills m_given; notify then writes the tied members. Everything below reads those
  // members, so both must come first.
  po::store(po::command_line_parser(argc, argv).options(m_all).positional(no_positional).run(),
            m_given);
  po::notify(m_given);

  // Each pair of commands is a conflict, checked in the order the nested
  // loop visits the pairs.
  const auto commands = mossel_commands();
  // With three commands A, B and C the pairs are A-B, A-C and B-C, and the first pair found
  // together is the one reported.
  for (auto first = commands.begin(); first != commands.end(); ++first) {
    for (auto second = first + 1; second != commands.end(); ++second) {
      if (Given(first->name) && Given(second->name)) {
        throw po::error(std::string("Conflicting options '") + first->name + "' and '" +
                        second->name + "'.");
      }
    }
  }
  for (const MosselCommand& command : commands) {
    if (Given(command.name) && !Given("filter")) {
      throw po::error(std::string("Option '") + command.name + "' requires option '" + "filter" +
                      "'.");
    }
  }
  // A bare -H does not satisfy this: "-H --plain" has no inputs, so create-from-hashes does not
  // count as given and --plain is refused.
  for (const char* option : {"plain", "key", "fp", "min-count"}) {
    if (Given(option) && !Given("create-from-hashes")) {
      throw po::error(std::string("Option '") + option + "' requires option 'create-from-hashes'.");
    }
  }
  if (Given("key")) {
    // The match is exact, so "SHA1" is refused. Without --key, hash_set.key keeps the value it
    // started with.
    constexpr std::pair<std::string_view, KeyKind> kKeys[] = {
        {"sha1", KeyKind::Sha1}, {"ntlm", KeyKind::Ntlm}, {"word", KeyKind::Word}};
    const auto named = std::find_if(std::begin(kKeys), std::end(kKeys),
                                    [&](const auto& key) { return key.first == m_key; });
    if (named == std::end(kKeys))
      throw po::error("Invalid key kind '" + m_key + "': sha1, ntlm or word");
    hash_set.key = named->second;
  }
  // These settings concern reading over the network, so a filter given as a plain filename refuses
  // them.
  for (const char* option : kServedOptions) {
    if (Given(option) && !IsFilterUrl(filter)) {
      throw po::error(std::string("Option '") + option +
                      "' requires option 'filter' to name a URL (https:// or http://).");
    }
  }
  // Numbers are converted after the checks on combinations: "--fp 5" without -H is reported for
  // the lacking option, not for its rate. Options not given leave the defaults in place.
  if (Given("filter-connect-timeout"))
    served.connect_timeout = parse_milliseconds("filter-connect-timeout", m_connectTimeout);
  if (Given("filter-timeout"))
    served.total_timeout = parse_milliseconds("filter-timeout", m_timeout);
  if (Given("fp")) hash_set.rate = parse_rate(m_rate);
  if (Given("min-count")) hash_set.min_count = parse_min_count(m_minCount);
  hash_set.plain = Given("plain");
  hash_set.quiet = Given("quiet");
  hash_set.skip = skip;
  if (Given("optimize")) {
    // For -Od the value is the single character d. Without the option, optimize stays None.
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
