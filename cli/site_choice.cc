/*
 * Looks up password rules by site, and prints the known sites or the notes on a set of rules.
 * RulesOfSite and PrintSites each load the list anew through KnownSites.
 */
#include "cli/site_choice.h"

#include <boost/program_options/errors.hpp>

#include "engine/password_rules.h"
#include "engine/rule_of_password_rules.h"
#include "engine/site_list.h"

namespace {

SiteList KnownSites() {
  try {
    return SiteList::WithUserFile();
  } catch (const SiteListError& error) {
    // The type decides the exit code in main: 2 when thrown while the command line is parsed, 1
    // when thrown from Run, as for PrintSites.
    throw boost::program_options::error(error.what());
  }
}

}  // namespace

std::string RulesOfSite(const std::string& site) {
  const auto found = KnownSites().Find(site);
  if (!found)
    throw boost::program_options::error("no password rules are known for the site '" + site +
                                        "'; 'tarvok-cli --list-sites' lists the known ones");
  return found->rules.rules;
}

void PrintSites(std::FILE* out) {
  const SiteList sites = KnownSites();
  for (const std::string& domain : sites.Domains())
    std::fprintf(out, "%s\t%s\n", domain.c_str(), sites.Find(domain)->rules.rules.c_str());
}

void PrintRuleNotes(const GenerationSettings& settings, std::FILE* out) {
  if (settings.Rules.empty()) return;
  for (const RuleMessage& note : RuleNotes(ParsePasswordRules(settings.Rules)))
    std::fprintf(out, "tarvok-cli: note: %s\n", EnglishText(note).c_str());
}
