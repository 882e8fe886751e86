// The sites of tarvok-cli: a site named on the command line turned into its
// password rules, the list of known sites, and the notes of a rule.
#pragma once

#include <cstdio>
#include <string>

#include "engine/generation_settings.h"

// The rule text of `site` (a domain or URL) from the built-in list and the
// user's own file. Throws boost::program_options::error naming a site that
// no entry matches, and for a user's file that cannot be read.
std::string RulesOfSite(const std::string& site);

// Every known site, one per line: domain, a tab, its rule text.
void PrintSites(std::FILE* out);

// The notes of the settings' rule, one line each, "tarvok-cli: note: ...";
// nothing without a rule.
void PrintRuleNotes(const GenerationSettings& settings, std::FILE* out);
