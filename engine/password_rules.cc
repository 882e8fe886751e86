/*
 * Reads a rule text in one forward pass with a cursor, m_at, that the reading methods share. Read
 * takes a name up to ':' or ';', then leaves `required` and `allowed` to ReadClasses, which calls
 * ReadBrackets for a bracketed set, and reads the other known properties as numbers. Where a
 * method stops matters to the next: ReadClasses leaves the ending ';' for SkipProperty, while
 * ReadBrackets consumes its ']'. What cannot be read becomes a note and reading goes on.
 */
#include "engine/password_rules.h"

#include <array>
#include <cctype>

namespace {

constexpr char kFirstPrintable = 0x20, kLastPrintable = 0x7E;

AsciiSet RangeSet(char first, char last) {
  AsciiSet set;
  // The bitset has 128 places and set() throws beyond them, so both ends must be ASCII.
  for (int c = first; c <= last; ++c) set.set(static_cast<std::size_t>(c));
  return set;
}

AsciiSet Printable() { return RangeSet(kFirstPrintable, kLastPrintable); }

AsciiSet Special() {
  // Of the 95 printable characters this leaves 33, the space among them.
  return Printable() & ~RangeSet('A', 'Z') & ~RangeSet('a', 'z') & ~RangeSet('0', '9');
}

struct NamedClass {
  std::string_view name;
  AsciiSet (*characters)();
};

constexpr std::array<NamedClass, 6> kNamedClasses{{
    {"upper", [] { return RangeSet('A', 'Z'); }},
    {"lower", [] { return RangeSet('a', 'z'); }},
    {"digit", [] { return RangeSet('0', '9'); }},
    {"special", Special},
    {"ascii-printable", Printable},
    {"unicode", Printable},
}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast keeps bytes from 0x80 up from reaching tolower as negative values, for which it is
  // undefined.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Walks a rule text property by property.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : m_text(text) {}

  PasswordRules Read() {
    bool any_characters = false;
    while (m_at < m_text.size()) {
      const std::string name = Lower(Trim(Until(":;")));
      if (m_at >= m_text.size() || m_text[m_at] == ';') {
        if (!name.empty()) Note(RuleMessageId::NoValue, {name});
        // At the end of the text this steps one past it, which the loop condition still catches.
        ++m_at;
        continue;
      }
      ++m_at;  // the ':'
      if (name == "required" || name == "allowed") {
        const std::size_t value_start = m_at;
        RuleCharacters property{ReadClasses(), ""};
        // The text is cut out only now because ReadClasses has to move m_at to the property's end
        // first; the value keeps its original case, the name is in lower case.
        property.text =
            name + ": " + std::string(Trim(m_text.substr(value_start, m_at - value_start)));
        SkipProperty();
        any_characters = true;
        m_rules.allowed |= property.characters;
        if (name == "required") m_rules.required.push_back(std::move(property));
        continue;
      }
      const std::string_view value = Trim(Until(";"));
      // Moves on before the value is judged, so that each `continue` below starts at the next
      // property.
      SkipProperty();
      if (name == "minlength" || name == "maxlength" || name == "max-consecutive" ||
          name == "max-repeating" || name == "max-sequential") {
        const std::optional<std::uint32_t> number = Number(value);
        if (!number) {
          Note(RuleMessageId::NotANumber, {name, std::string(value)});
          continue;
        }
        if (name == "minlength") Keep(m_rules.min_length, *number, true);
        if (name == "maxlength") Keep(m_rules.max_length, *number, false);
        // With "max-consecutive: 3; max-repeating: 2" the repeating limit ends as 2 and the
        // sequential one stays 3.
        if (name == "max-consecutive" || name == "max-repeating")
          Keep(m_rules.max_repeating, *number, false);
        if (name == "max-consecutive" || name == "max-sequential")
          Keep(m_rules.max_sequential, *number, false);
        continue;
      }
      Note(RuleMessageId::UnknownProperty, {name});
    }
    if (!any_characters) m_rules.allowed = Printable();
    // Moves the rules out of the reader, so Read is good for one call.
    return std::move(m_rules);
  }

 private:
  // The text up to the first of `stops` (or the end), which is not consumed.
  std::string_view Until(std::string_view stops) {
    const std::size_t start = m_at;
    while (m_at < m_text.size() && stops.find(m_text[m_at]) == std::string_view::npos) ++m_at;
    return m_text.substr(start, m_at - start);
  }

  void SkipProperty() {
    Until(";");
    if (m_at < m_text.size()) ++m_at;
  }

  void Note(RuleMessageId id, std::vector<std::string> values = {}) {
    m_rules.notes.push_back({id, std::move(values)});
  }

  static std::optional<std::uint32_t> Number(std::string_view text) {
    // Nine digits reach 999,999,999 at most, which fits in 32 bits; a tenth could overflow the sum
    // below.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
  }

  static void Keep(std::optional<std::uint32_t>& kept, std::uint32_t value, bool largest) {
    // The first value is taken as it is; after that minlength 8 then 12 keeps 12, and maxlength 20
    // then 16 keeps 16.
    if (!kept || (largest ? value > *kept : value < *kept)) kept = value;
  }

  // A comma-separated list of classes up to the ';' that ends the property
  // (not consumed); a ';' inside brackets belongs to the set.
  AsciiSet ReadClasses() {
    AsciiSet set;
    while (m_at < m_text.size() && m_text[m_at] != ';') {
      while (m_at < m_text.size() && (IsSpace(m_text[m_at]) || m_text[m_at] == ',')) ++m_at;
      if (m_at >= m_text.size() || m_text[m_at] == ';') break;
      // Brackets are tested before Until looks for ',' or ';', since in a set such as [,;] both
      // are members.
      if (m_text[m_at] == '[') {
        set |= ReadBrackets();
        continue;
      }
      // Never empty, as spaces and commas were skipped above; put in lower case because
      // NamedCharacterClass compares exactly.
      const std::string name = Lower(Trim(Until(",;")));
      if (const auto named = NamedCharacterClass(name))
        set |= *named;
      else
        Note(RuleMessageId::UnknownClass, {name});
    }
    return set;
  }

  // A bracket set from its '[' to its closing ']'.
  AsciiSet ReadBrackets() {
    AsciiSet set;
    ++m_at;
    bool first = true;
    bool dropped_other = false, dropped_hyphen = false;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == ']') {
        // "[a]]" gives 'a' and ']', and "[]]" gives ']' alone.
        if (m_at < m_text.size() && m_text[m_at] == ']') {
          set.set(']');
          ++m_at;
        }
        break;
      }
      const auto byte = static_cast<unsigned char>(c);
      if (byte < kFirstPrintable || byte > kLastPrintable) {
        dropped_other = true;
        if (byte >= 0x80)  // the rest of a UTF-8 character goes with it
          while (m_at < m_text.size() && (static_cast<unsigned char>(m_text[m_at]) & 0xC0) == 0x80)
            ++m_at;
      } else if (c == '-' && !first) {
        // There are no ranges: "[a-z]" gives just 'a' and 'z' with a note, while "[-a]" keeps its
        // hyphen.
        dropped_hyphen = true;
      } else {
        set.set(byte);
      }
      first = false;
    }
    // The flags gather over the whole set, so it adds at most one note of each kind.
    if (dropped_other) Note(RuleMessageId::NonAsciiDropped);
    if (dropped_hyphen) Note(RuleMessageId::HyphenDropped);
    return set;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
  PasswordRules m_rules;
};

}  // namespace

std::optional<AsciiSet> NamedCharacterClass(std::string_view name) {
  for (const NamedClass& named : kNamedClasses)
    if (named.name == name) return named.characters();
  return std::nullopt;
}

PasswordRules ParsePasswordRules(std::string_view text) { return RuleReader(text).Read(); }
