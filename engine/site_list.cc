/*
 * Parses JSON site lists into a map from lower-cased domain to rules, lays a user's file over the
 * built-in list, and looks up sites by host. FromJson runs a one-pass reader whose methods share a
 * cursor, and text of the wrong shape ends in a SiteListError. WithUserFile copies the built-in
 * list before adding to it, so the shared one stays unchanged. Find reduces its input with
 * SiteDomain, which lower-cases as the reader does for keys, then climbs through the parent
 * domains.
 */
#include "engine/site_list.h"

#include <cctype>
#include <cstdlib>

#include "common/platform/system_error.h"
#include "engine/text_file.h"

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// UTF-8 bytes can be where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Reads the one shape of a site list from JSON text: an object of objects
// whose members of interest are a string and a boolean; any other value is
// read and passed over.
class SiteListReader {
 public:
  // Keeps views only, so both texts must outlive the reader.
  SiteListReader(std::string_view text, std::string_view source) : m_text(text), m_source(source) {}

  std::map<std::string, SiteRules> Read() {
    std::map<std::string, SiteRules> sites;
    Expect('{');
    if (!Take('}')) {
      do {
        const std::string domain = Lower(String());
        Expect(':');
        // Keys are compared after lower-casing, so "A.com" and "a.com" are one entry and the later
        // one wins.
        sites[domain] = Site(domain);
      } while (Take(','));
      Expect('}');
    }
    Space();
    if (m_at != m_text.size()) Fail("text after the list");
    return sites;
  }

 private:
  SiteRules Site(const std::string& domain) {
    SiteRules site;
    bool has_rules = false;
    Expect('{');
    if (!Take('}')) {
      do {
        const std::string name = String();
        Expect(':');
        // A repeated member overwrites the earlier one. The separate flag lets an empty rule text
        // count as present.
        if (name == "password-rules") {
          site.rules = String();
          has_rules = true;
        } else if (name == "exact-domain-match-only") {
          site.exact_only = Boolean();
        } else {
          SkipValue();
        }
      } while (Take(','));
      Expect('}');
    }
    if (!has_rules) Fail("\"" + domain + "\" has no \"password-rules\"");
    return site;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    std::size_t line = 1;
    for (std::size_t i = 0; i < m_at && i < m_text.size(); ++i) line += m_text[i] == '\n';
    throw SiteListError(std::string(m_source) + ", line " + std::to_string(line) + ": " + what);
  }

  void Space() {
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
  }

  // Skips white space even when `c` is not there, but consumes `c` only on a match, so a caller
  // can go on to try something else.
  bool Take(char c) {
    Space();
    if (m_at < m_text.size() && m_text[m_at] == c) {
      ++m_at;
      return true;
    }
    return false;
  }

  void Expect(char c) {
    if (!Take(c)) Fail(std::string("'") + c + "' expected");
  }

  // Moves past the word only on a match, so words can be tried in turn. Near the end of the text
  // substr gives a shorter piece, which compares unequal.
  bool Word(std::string_view word) {
    Space();
    if (m_text.substr(m_at, word.size()) != word) return false;
    m_at += word.size();
    return true;
  }

  bool Boolean() {
    if (Word("true")) return true;
    if (Word("false")) return false;
    Fail("true or false expected");
  }

  // Writes one to four bytes by the size of the code: 0xE9 is below 0x800 and becomes 0xC3 0xA9.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::uint32_t Hex4() {
    // Checked once here, so the loop can index the text without a bounds check.
    if (m_at + 4 > m_text.size()) Fail("\\u needs four hexadecimal digits");
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = m_text[m_at++];
      const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : c >= 'a' && c <= 'f'                      ? c - 'a' + 10
                        : c >= 'A' && c <= 'F'                      ? c - 'A' + 10
                                                                    : -1;
      if (digit < 0) Fail("\\u needs four hexadecimal digits");
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return code;
  }

  std::string String() {
    Expect('"');
    std::string out;
    // White space is significant from here on, so characters are read directly and not through
    // Take.
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash that ends the text leaves the loop for the missing-quote failure below.
      if (m_at >= m_text.size()) break;
      const char escaped = m_text[m_at++];
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          out += escaped;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t code = Hex4();
          // A high surrogate counts only with a second escape right after it: D83D then DE00 gives
          // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (code >= 0xD800 && code < 0xDC00 && m_text.substr(m_at, 2) == "\\u") {
            m_at += 2;
            const std::uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("a broken surrogate pair");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xD800 && code < 0xE000) {
            // Reached by a high half with no escape after it, or by a low half that comes first.
            Fail("a broken surrogate pair");
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          Fail(std::string("unknown escape \\") + escaped);
      }
    }
    Fail("a string without its closing quote");
  }

  // Passes over strings with String, so quotes and brackets inside them cannot end a value early,
  // and calls itself for nested values.
  void SkipValue() {
    Space();
    if (m_at >= m_text.size()) Fail("a value expected");
    const char c = m_text[m_at];
    if (c == '"') {
      String();
    } else if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++m_at;
      if (Take(close)) return;
      do {
        if (c == '{') {
          String();
          Expect(':');
        }
        SkipValue();
      } while (Take(','));
      Expect(close);
    } else if (!Word("true") && !Word("false") && !Word("null")) {
      const std::size_t start = m_at;
      while (m_at < m_text.size() &&
             std::string_view("+-.0123456789eE").find(m_text[m_at]) != std::string_view::npos)
        ++m_at;
      if (m_at == start) Fail("a value expected");
    }
  }

  std::string_view m_text;
  std::string_view m_source;
  std::size_t m_at = 0;
};

}  // namespace

SiteList SiteList::FromJson(std::string_view text, std::string_view source) {
  SiteList list;
  list.m_sites = SiteListReader(text, source).Read();
  return list;
}

const SiteList& SiteList::Bundled() {
  // Parsed on the first call and then shared; initialisation of a local static is thread-safe.
  static const SiteList bundled = FromJson(kBundledSiteRulesText, "the built-in site list");
  return bundled;
}

SiteList SiteList::WithUserFile() {
  SiteList list = Bundled();
  const std::string path = UserSiteListPath();
  // No folder or no file is no error: the built-in list stands alone.
  if (path.empty() || !TextFileExists(path)) return list;
  std::string text;
  try {
    text = ReadTextFile(path, kMaxFileBytes);
  } catch (const SystemError& error) {
    throw SiteListError(path + ": " + (error.message() ? error.message() : "cannot be read"));
  } catch (const TextFileTooLarge&) {
    throw SiteListError(path + ": the site list is larger than " +
                        std::to_string(kMaxFileBytes >> 20) + " MiB");
  }
  // The file is parsed whole before anything is added, so a malformed one throws with no entries
  // merged.
  list.Add(FromJson(text, path));
  return list;
}

void SiteList::Add(const SiteList& other) {
  // Replaces the whole entry, so exact_only comes from `other` too, even when its text left the
  // flag out and it is false.
  for (const auto& [domain, rules] : other.m_sites) m_sites[domain] = rules;
}

std::optional<SiteMatch> SiteList::Find(std::string_view site) const {
  const std::string domain = SiteDomain(site);
  if (domain.empty()) return std::nullopt;
  // For "a.b.example.com" the keys tried are that, "b.example.com", "example.com" and "com". `key`
  // is a view into `domain`.
  for (std::string_view key = domain;;) {
    const auto found = m_sites.find(std::string(key));
    // The sizes are equal only in the first round, so an exact-only entry is passed over for a
    // sub-domain and the climb goes on.
    if (found != m_sites.end() && (key.size() == domain.size() || !found->second.exact_only))
      return SiteMatch{found->first, found->second};
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    key.remove_prefix(dot + 1);
  }
}

std::vector<std::string> SiteList::Domains() const {
  std::vector<std::string> domains;
  for (const auto& [domain, rules] : m_sites) domains.push_back(domain);
  return domains;
}

std::optional<ValidationError> ValidateSite(std::string_view site, const SiteList& sites) {
  // An empty site passes, but one of spaces alone does not: Find reduces it to an empty domain and
  // matches nothing.
  if (site.empty() || sites.Find(site)) return std::nullopt;
  return ValidationError{"No password rules are known for the site '" + std::string(site) + "'",
                         "Unknown site", SettingField::Site};
}

std::string SiteDomain(std::string_view site) {
  while (!site.empty() && std::isspace(static_cast<unsigned char>(site.front())))
    site.remove_prefix(1);
  while (!site.empty() && std::isspace(static_cast<unsigned char>(site.back())))
    site.remove_suffix(1);
  // The scheme goes first, as the cut at "/" would otherwise leave just "https:".
  if (const std::size_t scheme = site.find("://"); scheme != std::string_view::npos)
    site.remove_prefix(scheme + 3);
  site = site.substr(0, site.find_first_of("/?#"));
  if (const std::size_t user = site.rfind('@'); user != std::string_view::npos)
    site.remove_prefix(user + 1);
  // The port is cut after the user part, which may hold a colon of its own.
  site = site.substr(0, site.find(':'));
  while (!site.empty() && site.back() == '.') site.remove_suffix(1);
  return Lower(site);
}

std::string UserSiteListPath() {
  // An unset, empty or relative value gives an empty string, which makes the caller fall back.
  const auto absolute = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
  };
  std::string config = absolute("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::string home = absolute("HOME");
    if (home.empty()) return {};
    config = home + "/.config";
  }
  return config + "/tarvok/password-rules.json";
}
