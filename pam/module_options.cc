/*
 * Turns the argument strings of the module's line into a ModuleOptions record, driven by one
 * table. Each rule in it pairs an option's syntax with a function that checks the value and stores
 * it. ParseModuleOptions splits an argument at its equals sign, finds the rule by name, checks
 * that a value is present or absent as the syntax demands, and runs the rule. The list
 * ModuleOptionSyntax hands out is built from the same table at compile time, so the options listed
 * and those accepted cannot drift apart. Bad input surfaces as std::invalid_argument.
 */
#include "pam/module_options.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace {

// The whole value must be digits: from_chars takes no leading blank or plus sign, and stopping
// before the end rejects "3s". A number too large for 32 bits comes back as an error, and one that
// parses is still held to lo and hi, both inclusive.
std::uint32_t Number(std::string_view argument, std::string_view value, std::uint32_t lo,
                     std::uint32_t hi) {
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || number < lo ||
      number > hi)
    throw std::invalid_argument(std::string(argument) + ": expected a whole number from " +
                                std::to_string(lo) + " to " + std::to_string(hi));
  return number;
}

// An empty value fails too, since it has no leading slash.
std::string AbsolutePath(std::string_view argument, std::string_view value) {
  if (!value.starts_with('/'))
    throw std::invalid_argument(std::string(argument) + ": the path must be absolute");
  return std::string(value);
}

// `apply` is a plain function pointer, so the lambdas in the table must capture nothing. An empty
// `syntax.value` marks a switch, whose `apply` gets an empty value.
struct Rule {
  OptionSyntax syntax;
  void (*apply)(ModuleOptions& options, std::string_view argument, std::string_view value);
};

// clang-format off
constexpr std::array kRules{
    Rule{{"filter", "PATH"}, [](ModuleOptions& options, std::string_view argument,
                                std::string_view value) {
      // A relative path would be looked up from wherever the program that
      // asks for the password happens to run.
      if (!value.starts_with('/') && !IsFilterUrl(value))
        throw std::invalid_argument(std::string(argument) +
                                    ": the path must be absolute, or an http:// or https:// URL");
      // Repeated filter arguments add up in the order of the line; for the other options that
      // store a value, the last one wins.
      options.filters.emplace_back(value);
    }},
    Rule{{"ca_file", "PATH"}, [](ModuleOptions& options, std::string_view argument,
                                 std::string_view value) {
      options.served.ca_file = AbsolutePath(argument, value);
    }},
    Rule{{"cache", "PATH"}, [](ModuleOptions& options, std::string_view argument,
                               std::string_view value) {
      options.served.cache_folder = AbsolutePath(argument, value);
    }},
    Rule{{"connect_timeout", "MS"}, [](ModuleOptions& options, std::string_view argument,
                                       std::string_view value) {
      options.served.connect_timeout = std::chrono::milliseconds(Number(argument, value, 1, 60000));
    }},
    Rule{{"timeout", "MS"}, [](ModuleOptions& options, std::string_view argument,
                               std::string_view value) {
      options.served.total_timeout = std::chrono::milliseconds(Number(argument, value, 1, 300000));
    }},
    Rule{{"paranoid", ""}, [](ModuleOptions& options, std::string_view, std::string_view) {
      options.paranoid = true;
    }},
    Rule{{"min_bits", "N"}, [](ModuleOptions& options, std::string_view argument,
                               std::string_view value) {
      options.min_bits = Number(argument, value, 0, 65535);
    }},
    Rule{{"retry", "N"}, [](ModuleOptions& options, std::string_view argument,
                            std::string_view value) {
      // The lower bound of 1 makes sure that Change::Update asks for a password at least once.
      options.retry = Number(argument, value, 1, 100);
    }},
    Rule{{"enforce_for_root", ""}, [](ModuleOptions& options, std::string_view, std::string_view) {
      options.enforce_for_root = true;
    }},
    Rule{{"local_users_only", ""}, [](ModuleOptions& options, std::string_view, std::string_view) {
      options.local_users_only = true;
    }},
    Rule{{"on_missing", "deny|allow"}, [](ModuleOptions& options, std::string_view argument,
                                          std::string_view value) {
      if (value == "deny") options.on_missing = OnMissing::Deny;
      else if (value == "allow") options.on_missing = OnMissing::Allow;
      else throw std::invalid_argument(std::string(argument) + ": expected deny or allow");
    }},
    Rule{{"debug", ""}, [](ModuleOptions& options, std::string_view, std::string_view) {
      options.debug = true;
    }},
    // libpam's own prompts read these two from the module's line.
    Rule{{"use_authtok", ""}, [](ModuleOptions&, std::string_view, std::string_view) {}},
    Rule{{"authtok_type", "TYPE"}, [](ModuleOptions&, std::string_view, std::string_view) {}},
};
// clang-format on

constexpr std::array<OptionSyntax, kRules.size()> kSyntax = [] {
  std::array<OptionSyntax, kRules.size()> syntax{};
  for (std::size_t i = 0; i < kRules.size(); ++i) syntax[i] = kRules[i].syntax;
  return syntax;
}();

}  // namespace

std::span<const OptionSyntax> ModuleOptionSyntax() { return kSyntax; }

ModuleOptions ParseModuleOptions(std::span<const char* const> arguments) {
  ModuleOptions options;
  for (const char* text : arguments) {
    const std::string_view argument(text);
    // Only the first equals sign splits: "filter=/a=b" gives the name "filter" and the value
    // "/a=b". Without one, npos makes the whole argument the name.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Rule* rule = nullptr;
    for (const Rule& candidate : kRules)
      if (candidate.syntax.name == name) rule = &candidate;
    if (rule == nullptr) throw std::invalid_argument(std::string(argument) + ": unknown option");
    const bool has_value = equals != std::string_view::npos;
    // Presence of the equals sign counts, not the value's length: "debug=" is refused as a switch
    // with a value, while "retry=" passes here and fails in Number.
    if (has_value != !rule->syntax.value.empty())
      throw std::invalid_argument(std::string(argument) +
                                  (has_value ? ": takes no value" : ": needs a value"));
    rule->apply(options, argument, has_value ? argument.substr(equals + 1) : std::string_view());
  }
  // Checked only after the loop, as filter and min_bits may stand anywhere on the line. An
  // explicit min_bits=0 counts as no limit and does not satisfy this.
  if (options.filters.empty() && options.min_bits == 0)
    throw std::invalid_argument("nothing to check: give filter=PATH or min_bits=N");
  return options;
}
