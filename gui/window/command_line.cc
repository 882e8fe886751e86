#include "gui/window/command_line.h"

#include <sstream>

namespace po = boost::program_options;

TarvokOptions::TarvokOptions() {
  // clang-format off
  m_usage.add_options()
      ("help,h", "Show usage window")
      ("long-help,H", "Open help window")
      ("version,v", "Show about window");
  m_advanced.add_options()
      ("test-exception,T", po::value<char>(), "Test Exception: a,m,0,b,c,other");
  // clang-format on
  m_all.add(m_usage).add(m_advanced);
}

void TarvokOptions::Parse(int argc, const char* const argv[]) {
  // No option takes positional arguments: the empty description makes the
  // library reject any.
  const po::positional_options_description no_positional;
  po::store(po::command_line_parser(argc, argv).options(m_all).positional(no_positional).run(),
            m_values);
  po::notify(m_values);
}

std::optional<char> TarvokOptions::TestException() const {
  if (!Given("test-exception")) return std::nullopt;
  return m_values["test-exception"].as<char>();
}

std::string TarvokOptions::UsageListing() const {
  std::ostringstream listing;
  listing << m_usage;
  return listing.str();
}
