// The command line of tarvok: the options of the "Usage" group, which the
// usage box lists, and the hidden test-exception trigger.
#pragma once

#include <boost/program_options.hpp>

#include <optional>
#include <string>

class TarvokOptions {
 public:
  TarvokOptions();

  // Parses the arguments and runs the options library's notification step.
  // An unknown option, a missing or malformed value or a positional
  // argument throws boost::program_options::error.
  void Parse(int argc, const char* const argv[]);

  bool Given(const char* name) const { return m_values.count(name) != 0; }
  // The character given to "test-exception", if it was given.
  std::optional<char> TestException() const;
  // The "Usage" group as the options library lists it.
  std::string UsageListing() const;

 private:
  boost::program_options::options_description m_usage;
  boost::program_options::options_description m_advanced;
  boost::program_options::options_description m_all;
  boost::program_options::variables_map m_values;
};
