// The known sites and their password rules: the list built into the
// program, to which a user's own file of the same shape adds entries, and
// the lookup of a site by its domain or a URL pasted whole.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/generation_settings.h"

// A site list that cannot be read; what() says why, naming the file.
class SiteListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SiteRules {
  std::string rules;        // the rule text
  bool exact_only = false;  // the key matches itself only, no sub-domain
};

// The entry a lookup found: its key and its rules.
struct SiteMatch {
  std::string domain;
  SiteRules rules;
};

class SiteList {
 public:
  // A list file may hold no more than this.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

  // The entries of a JSON text `{ "domain": { "password-rules": "RULES",
  // "exact-domain-match-only": true|false }, ... }`; keys are lower-cased,
  // other members ignored. Throws SiteListError naming `source` and the
  // place for text of another shape.
  static SiteList FromJson(std::string_view text, std::string_view source);

  // The list built into the program.
  static const SiteList& Bundled();

  // The built-in list with the entries of the user's file (UserFilePath)
  // when there is one; its entries replace built-in ones of the same
  // domain. Throws SiteListError for a user's file that cannot be read.
  static SiteList WithUserFile();

  // Adds the entries of `other`, replacing those of the same domain.
  void Add(const SiteList& other);

  // The entry for `site`: a domain or URL (see SiteDomain). The most
  // specific key that matches wins: the domain itself, else the nearest
  // parent domain whose entry is not exact-only. nullopt for a site no key
  // matches.
  std::optional<SiteMatch> Find(std::string_view site) const;

  // Every domain of the list, sorted.
  std::vector<std::string> Domains() const;
  std::size_t size() const { return m_sites.size(); }

 private:
  std::map<std::string, SiteRules> m_sites;
};

// Why `site` cannot be the site of the settings, or nullopt when it can:
// empty, or known to `sites` ("No password rules are known for the site
// 'x'", caption "Unknown site").
std::optional<ValidationError> ValidateSite(std::string_view site, const SiteList& sites);

// The host of a site given as a domain or a URL pasted whole: without a
// scheme, user, port, path, query or fragment, without a trailing dot and
// in lower case. "https://www.Chase.com:443/login?x" gives "www.chase.com".
std::string SiteDomain(std::string_view site);

// $XDG_CONFIG_HOME/tarvok/password-rules.json ($HOME/.config when that is
// unset, empty or relative); empty when neither gives a folder.
std::string UserSiteListPath();

// The text of the built-in list, as the build embedded it.
extern const std::string_view kBundledSiteRulesText;
