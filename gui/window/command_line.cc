/*
 * Declares the command-line options in two groups, parses against both together and answers
 * queries from the stored values. The descriptions are translated once, in the constructor, so a
 * translator installed later does not change them. Queries find an option only after Parse has
 * stored it.
 */
#include "gui/window/command_line.h"

#include <QCoreApplication>

#include <sstream>

namespace po = boost::program_options;

namespace {

// The description of an option in the user's language.
std::string Described(const char* text) {
  return QCoreApplication::translate("TarvokOptions", text).toStdString();
}

}  // namespace

TarvokOptions::TarvokOptions()
    : m_usage(Described(QT_TRANSLATE_NOOP("TarvokOptions", "Usage"))),
      m_advanced(Described(QT_TRANSLATE_NOOP("TarvokOptions", "Advanced options"))) {
  // clang-format off
  m_usage.add_options()
      ("help,h", Described(QT_TRANSLATE_NOOP("TarvokOptions", "Show usage window")).c_str())
      ("long-help,H", Described(QT_TRANSLATE_NOOP("TarvokOptions", "Open help window")).c_str())
      ("version,v", Described(QT_TRANSLATE_NOOP("TarvokOptions", "Show about window")).c_str());
  // The value is a single character, so "-T 0" yields '0', not the number zero.
  m_advanced.add_options()
      ("test-exception,T", po::value<char>(),
       Described(QT_TRANSLATE_NOOP("TarvokOptions", "Test Exception: a,m,0,b,c,other")).c_str());
  // clang-format on
  m_all.add(m_usage).add(m_advanced);
}

void TarvokOptions::Parse(int argc, const char* const argv[]) {
  // No option takes positional arguments: the empty description makes the
  // library reject any.
  const po::positional_options_description no_positional;
  // store keeps values already in the map, so a second Parse would not override options given in
  // the first.
  po::store(po::command_line_parser(argc, argv).options(m_all).positional(no_positional).run(),
            m_values);
  po::notify(m_values);
}

std::optional<char> TarvokOptions::TestException() const {
  // Without this check, as<char>() on an absent option's empty value would throw.
  if (!Given("test-exception")) return std::nullopt;
  return m_values["test-exception"].as<char>();
}

std::string TarvokOptions::UsageListing() const {
  std::ostringstream listing;
  listing << m_usage;
  return listing.str();
}
