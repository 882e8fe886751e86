#include "cli/cli_options.h"

#include <boost/program_options.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string_view>
#include <thread>

#include "cli/site_choice.h"
#include "engine/algorithms.h"
#include "engine/escaped_text.h"
#include "engine/rule_of_password_rules.h"

namespace po = boost::program_options;

namespace {

// A count or length: decimal digits only, so that "-1" or "1e9" are refused
// rather than wrapped. Values too large for 32 bits become the largest one,
// which the run's range check then reports.
struct Number {
  std::uint32_t value;
};

// Each keyword option has a wrapper type of its own, so that overload resolution picks the
// validate that knows the right table.
struct SetStateValue {
  SetState value;
};

struct AlgorithmValue {
  GenerationAlgorithm value;
};

struct CapitalisationValue {
  Capitalisation value;
};

// One row of a keyword table: the spelling on the command line and the setting it selects.
template <typename T>
struct Named {
  std::string_view name;
  T value;
};

// The spellings appear again in the value_name texts of the options below, so a new row has to be
// added there too.
constexpr std::array<Named<SetState>, 3> kSetStates{{
    {"off", SetState::Off},
    {"required", SetState::Required},
    {"allowed", SetState::Allowed},
}};

constexpr std::array<Named<Capitalisation>, 4> kCapitalisations{{
    {"none", Capitalisation::None},
    {"first", Capitalisation::First},
    {"one", Capitalisation::One},
    {"all", Capitalisation::All},
}};

// The match is exact, case included: "off" is found and "Off" is refused. A text without a row
// throws, so a misspelt keyword never falls back to a default.
template <typename T, std::size_t N>
T Lookup(const std::array<Named<T>, N>& names, const std::string& text) {
  for (const auto& named : names)
    if (named.name == text) return named.value;
  throw po::invalid_option_value(text);
}

// Boost finds these validators by argument-dependent lookup, so they live in
// the namespace of their types.
void validate(boost::any& out, const std::vector<std::string>& tokens, Number*, int) {
  // Throws when the option already has a value, so "-n 5 -n 6" is an error rather than a silent
  // choice of one of them.
  po::validators::check_first_occurrence(out);
  const std::string& text = po::validators::get_single_string(tokens);
  // The empty text needs its own test, because a search for a non-digit finds nothing in it and it
  // would pass as 0.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    throw po::invalid_option_value(text);
  std::uint64_t value = 0;
  for (char digit : text) {
    value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    // Testing after every digit keeps the 64-bit sum from overflowing, however long the text is:
    // before each step the value fits 32 bits. For "4294967296" the last step gives 429496729 * 10
    // + 6, one above the limit, and the result becomes 4294967295.
    if (value > std::numeric_limits<std::uint32_t>::max()) {
      value = std::numeric_limits<std::uint32_t>::max();
      break;
    }
  }
  out = Number{static_cast<std::uint32_t>(value)};
}

// The pointer parameter carries no data and only selects the overload by type. The plain int at
// the end makes this a better match than Boost's generic template, which takes a long there.
void validate(boost::any& out, const std::vector<std::string>& tokens, SetStateValue*, int) {
  po::validators::check_first_occurrence(out);
  out = SetStateValue{Lookup(kSetStates, po::validators::get_single_string(tokens))};
}

void validate(boost::any& out, const std::vector<std::string>& tokens, AlgorithmValue*, int) {
  po::validators::check_first_occurrence(out);
  const std::string& text = po::validators::get_single_string(tokens);
  const std::optional<GenerationAlgorithm> algorithm = AlgorithmNamed(text);
  if (!algorithm) throw po::invalid_option_value(text);
  out = AlgorithmValue{*algorithm};
}

void validate(boost::any& out, const std::vector<std::string>& tokens, CapitalisationValue*, int) {
  po::validators::check_first_occurrence(out);
  out = CapitalisationValue{Lookup(kCapitalisations, po::validators::get_single_string(tokens))};
}

// The engine's refusal of an exclude or include text, as a command-line error.
void CheckSymbolText(const std::string& text, const char* option, SettingField field) {
  if (const std::optional<ValidationError> error = ValidateSymbolText(field, text))
    throw po::error("the text of option '--" + std::string(option) +
                    "' is refused: " + error->text);
}

// Options that shape passwords of characters, of no use for passphrases.
constexpr const char* kCharacterOptions[] = {
    "min-length", "max-length", "small",   "capital",       "numerals",
    "special",    "exclude",    "include", "no-hyphenated",
};

// Options that shape passphrases, of no use for the other algorithms.
constexpr const char* kPassphraseOptions[] = {
    "words", "separator", "random-separator", "capitalise", "word-list", "add-digit", "add-symbol",
};

// Options that a site's rules replace: the rules say which symbols a
// password is made of.
constexpr const char* kReplacedByRules[] = {
    "small", "capital", "numerals", "special", "include", "no-hyphenated",
};

// Options of use only to --check.
constexpr const char* kCheckOptions[] = {"no-estimate", "jobs"};
constexpr std::uint32_t kMaxJobs = 1024;

// A served filter's time-out; 0 would mean "wait for ever" to the HTTP
// library, so it is refused.
std::chrono::milliseconds TimeOut(const po::variables_map& values, const char* option) {
  const std::uint32_t ms = values[option].as<Number>().value;
  if (ms == 0)
    throw po::error("the value of option '--" + std::string(option) +
                    "' must be 1 to 4294967295 milliseconds");
  return std::chrono::milliseconds(ms);
}

// Whether any of `names` was given.
template <std::size_t N>
const char* FirstGiven(const po::variables_map& values, const char* const (&names)[N]) {
  // The order of the array decides, not that of the command line: "--special off --min-length 9"
  // reports min-length. Callers use the name in their error message.
  for (const char* name : names)
    if (values.count(name)) return name;
  return nullptr;
}

}  // namespace

CliOptions ParseCommandLine(int argc, const char* const argv[], const PresetLookup& find_preset) {
  CliOptions options;
  GenerationSettings& s = options.settings;

  po::options_description visible("Options");
  // clang-format off
  visible.add_options()
      ("preset,p", po::value<std::string>()->value_name("NAME"),
       "start from the settings of a preset saved in the window; the options given override them")
      ("algorithm,a", po::value<AlgorithmValue>()->value_name("pronounceable|random|passphrase"),
       "how passwords are made (default: pronounceable)")
      ("count,n", po::value<Number>()->value_name("N"), "number of passwords, 1 to 65536 (default: 7)")
      ("min-length,m", po::value<Number>()->value_name("N"), "minimum length, 4 to 128 (default: 9)")
      ("max-length,M", po::value<Number>()->value_name("N"), "maximum length, 4 to 128 (default: 11)")
      ("small", po::value<SetStateValue>()->value_name("off|required|allowed"),
       "small letters (default: required)")
      ("capital", po::value<SetStateValue>()->value_name("off|required|allowed"),
       "capital letters (default: required)")
      ("numerals", po::value<SetStateValue>()->value_name("off|required|allowed"),
       "numerals (default: required)")
      ("special", po::value<SetStateValue>()->value_name("off|required|allowed"),
       "special symbols (default: required)")
      ("exclude,e", po::value<std::string>(&s.Exclude)->value_name("TEXT"),
       "symbols that may not appear (at most 256 characters)")
      ("include,i", po::value<std::string>(&s.Include)->value_name("TEXT"),
       "extra symbols that may appear (at most 256 characters)")
      ("no-hyphenated", "leave out the hyphenated forms of pronounceable passwords")
      ("site", po::value<std::string>()->value_name("DOMAIN"),
       "random characters that the site accepts, by its password rules in the list of known "
       "sites; a domain or a URL (implies --algorithm random)")
      ("rules", po::value<std::string>()->value_name("TEXT"),
       "random characters that meet a password-rules text such as 'minlength: 8; required: "
       "digit' (implies --algorithm random)")
      ("list-sites", "list the known sites and their password rules")
      ("words", po::value<Number>()->value_name("N"),
       "passphrases: number of words, 3 to 20 (default: 6)")
      ("separator", po::value<std::string>(&s.Separator)->value_name("TEXT"),
       "passphrases: the text between two words, at most 8 characters (default: -)")
      ("random-separator", "passphrases: a numeral or special symbol drawn for each gap instead")
      ("capitalise", po::value<CapitalisationValue>()->value_name("none|first|one|all"),
       "passphrases: capital letters at the start of every word, of one word, or all through "
       "(default: none)")
      ("word-list", po::value<std::string>(&s.WordList)->value_name("FILE"),
       "passphrases: the words to draw from, one per line, at least 1024 (default: the built-in "
       "list)")
      ("add-digit", "passphrases: put a numeral at a boundary between words drawn at random")
      ("add-symbol", "passphrases: put a special symbol at a boundary between words drawn at random")
      ("no-quality", "leave out the quality estimate (with --check, the guesses estimate too)")
      ("no-estimate", "with --check, leave out the guesses estimate (zxcvbn)")
      ("jobs,j", po::value<Number>()->value_name("N"),
       "with --check, the number of threads that check, 1 to 1024 (default: one per core)")
      ("filter,f", po::value<std::string>(&s.FilterFile)->value_name("FILE"),
       "screen the passwords against a filter file (Bloom or hash-set)")
      ("paranoid", "with --filter, also screen lower-case, upper-case and capitalised forms")
      ("filter-ca-file", po::value<std::string>(&options.served.ca_file)->value_name("FILE"),
       "with a --filter URL: trust the CA certificates in FILE instead of the system's")
      ("filter-connect-timeout", po::value<Number>()->value_name("MS"),
       "with a --filter URL: milliseconds to wait for the server's connection (default: 3000)")
      ("filter-timeout", po::value<Number>()->value_name("MS"),
       "with a --filter URL: milliseconds one request may take in all (default: 10000)")
      ("tsv", "one tab-separated record per line: status, password, hyphenated form, bits, "
       "percent, entropy, exact or bound, guesses, weak, own bits")
      ("check", "screen and rate the passwords of FILE (default: standard input), one per line, "
       "instead of making passwords; prints tab-separated records")
      ("help,h", "show this help")
      ("version", "show the program's version");
  po::options_description hidden;
  hidden.add_options()
      ("list", po::value<std::string>(&options.check_list));
  // clang-format on
  po::options_description all;
  all.add(visible).add(hidden);
  po::positional_options_description positional;
  positional.add("list", 1);

  po::variables_map values;
  po::store(po::command_line_parser(argc, argv).options(all).positional(positional).run(), values);
  // The preset comes first, so that the texts of the options given replace
  // its texts when they are stored.
  if (values.count("preset") && !values.count("help") && !values.count("version")) {
    const std::string& name = values["preset"].as<std::string>();
    const GenerationSettings* preset = find_preset ? find_preset(name) : nullptr;
    if (preset == nullptr) throw po::error("there is no preset named '" + EscapedText(name) + "'");
    s = *preset;
  }
  po::notify(values);

  if (values.count("help")) {
    std::ostringstream listing;
    listing << "Usage: tarvok-cli [options]\n"
               "       tarvok-cli --check [--filter FILE [--paranoid]] [--jobs N] [FILE]\n"
               "Makes passwords, rates their strength and screens them against a filter.\n\n"
            << visible
            << "\nCtrl+C ends a run after the current password, a check after the current line;\n"
               "what was done so far is printed.\n\n"
               "Exit codes:\n"
               "  0    every password was made; with --check, none is BAD or UNSAFE\n"
               "  1    a run stopped early (bad settings, a filter failure), a failure, or\n"
               "       with --check, a line too long to check (named on standard error)\n"
               "  2    a bad command line\n"
               "  3    with --check, some password is BAD or UNSAFE\n"
               "  130  stopped by Ctrl+C (SIGINT); 143 by SIGTERM\n";
    options.action = CliOptions::Action::Help;
    options.help = listing.str();
    return options;
  }
  if (values.count("version")) {
    options.action = CliOptions::Action::Version;
    return options;
  }
  if (values.count("list-sites")) {
    options.action = CliOptions::Action::ListSites;
    return options;
  }

  const bool check = values.count("check") != 0;
  if (values.count("list") && !check)
    throw po::error("unexpected argument '" + options.check_list +
                    "'; a file of passwords goes with option '--check'");
  if (check) {
    const char* given = FirstGiven(values, kCharacterOptions);
    if (!given) given = FirstGiven(values, kPassphraseOptions);
    if (!given && values.count("algorithm")) given = "algorithm";
    if (!given && values.count("count")) given = "count";
    if (!given && values.count("site")) given = "site";
    if (!given && values.count("rules")) given = "rules";
    if (given)
      throw po::error("option '--" + std::string(given) + "' cannot be used with '--check'");
    options.action = CliOptions::Action::Check;
    if (values.count("list") == 0) options.check_list = "-";
    options.guesses = !values.count("no-estimate") && !values.count("no-quality");
    options.jobs = std::max(std::thread::hardware_concurrency(), 1u);
    if (values.count("jobs")) {
      options.jobs = values["jobs"].as<Number>().value;
      if (options.jobs < 1 || options.jobs > kMaxJobs)
        throw po::error("the value of option '--jobs' must be 1 to " + std::to_string(kMaxJobs));
    }
  } else if (const char* given = FirstGiven(values, kCheckOptions)) {
    throw po::error("option '--" + std::string(given) + "' needs option '--check'");
  }

  if (values.count("algorithm")) s.Algorithm = values["algorithm"].as<AlgorithmValue>().value;
  if (values.count("site") && values.count("rules"))
    throw po::error("options '--site' and '--rules' cannot be used together");
  if (const char* rule_option = values.count("site")    ? "site"
                                : values.count("rules") ? "rules"
                                                        : nullptr) {
    if (values.count("algorithm") && s.Algorithm != GenerationAlgorithm::RandomCharacters)
      throw po::error("option '--" + std::string(rule_option) + "' needs '--algorithm random'");
    s.Algorithm = GenerationAlgorithm::RandomCharacters;
    if (values.count("site")) {
      s.Site = values["site"].as<std::string>();
      s.Rules = RulesOfSite(s.Site);
    } else {
      s.Site.clear();
      s.Rules = values["rules"].as<std::string>();
      if (const std::optional<ValidationError> error = ValidateRulesText(s.Rules))
        throw po::error("the text of option '--rules' is refused: " + error->text);
    }
  }
  if (!s.Rules.empty() && s.Algorithm == GenerationAlgorithm::RandomCharacters)
    if (const char* given = FirstGiven(values, kReplacedByRules))
      throw po::error("option '--" + std::string(given) +
                      "' does not apply under password rules ('--site', '--rules')");
  if (s.Algorithm == GenerationAlgorithm::Passphrase) {
    if (const char* given = FirstGiven(values, kCharacterOptions))
      throw po::error("option '--" + std::string(given) + "' does not apply to passphrases");
  } else if (const char* given = FirstGiven(values, kPassphraseOptions)) {
    throw po::error("option '--" + std::string(given) + "' needs '--algorithm passphrase'");
  }
  if (values.count("filter-connect-timeout"))
    options.served.connect_timeout = TimeOut(values, "filter-connect-timeout");
  if (values.count("filter-timeout"))
    options.served.total_timeout = TimeOut(values, "filter-timeout");
  if (values.count("words")) s.PassphraseWords = values["words"].as<Number>().value;
  if (values.count("random-separator") && values.count("separator"))
    throw po::error("options '--separator' and '--random-separator' cannot be used together");
  if (values.count("random-separator")) s.RandomSeparator = true;
  if (values.count("separator")) s.RandomSeparator = false;
  if (values.count("capitalise"))
    s.Capitalise = values["capitalise"].as<CapitalisationValue>().value;
  if (values.count("word-list") && s.WordList.empty())
    throw po::error("option '--word-list' needs a file name");
  if (values.count("add-digit")) s.AddDigit = true;
  if (values.count("add-symbol")) s.AddSymbol = true;
  if (values.count("count")) s.NumOfPass = values["count"].as<Number>().value;
  if (values.count("min-length")) s.MinPassLen = values["min-length"].as<Number>().value;
  if (values.count("max-length")) s.MaxPassLen = values["max-length"].as<Number>().value;
  if (values.count("small")) s.SmallLetters = values["small"].as<SetStateValue>().value;
  if (values.count("capital")) s.CapitalLetters = values["capital"].as<SetStateValue>().value;
  if (values.count("numerals")) s.Numerals = values["numerals"].as<SetStateValue>().value;
  if (values.count("special")) s.SpecialSymbols = values["special"].as<SetStateValue>().value;
  CheckSymbolText(s.Exclude, "exclude", SettingField::Exclude);
  CheckSymbolText(s.Include, "include", SettingField::Include);
  if (values.count("no-hyphenated")) s.ShowHyphen = false;
  if (values.count("no-quality")) s.CalcQuality = false;
  if (values.count("filter")) {
    s.Bloom = true;
    if (s.FilterFile.empty()) throw po::error("option '--filter' needs a file name");
  }
  if (values.count("paranoid")) {
    if (!s.Bloom) throw po::error("option '--paranoid' needs option '--filter'");
    s.ParanoidCheck = true;
  }
  options.tsv = values.count("tsv") != 0;
  return options;
}
