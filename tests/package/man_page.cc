/*
 * Reads a manual page's roff source line by line into sections of tagged paragraphs, then picks
 * the option entries out of them. The constructor acts on the macros that shape the page and
 * passes the other lines of a paragraph through PlainText, which splits a font macro's arguments
 * before it resolves escapes. Options matches the resulting tags, so its pattern can expect plain
 * hyphens and single blanks.
 */
#include "tests/package/man_page.h"

#include <array>
#include <regex>
#include <sstream>
#include <string_view>

namespace {

struct Escape {
  std::string_view roff;
  std::string_view text;
};

// The escapes the pages use.
constexpr std::array<Escape, 12> kEscapes{{
    {"\\fB", ""},
    {"\\fI", ""},
    {"\\fR", ""},
    {"\\fP", ""},
    {"\\-", "-"},
    {"\\(aq", "'"},
    {"\\(dq", "\""},
    {"\\(ti", "~"},
    {"\\%", ""},
    {"\\&", ""},
    {"\\ ", " "},
    {"\\e", "\\"},
}};

std::string ResolveEscapes(std::string text) {
  // The search resumes after the text just put in, so one escape does not match its own result.
  // "\e" stands last in the table: resolved first, "\efB" would turn into "\fB" and then vanish.
  for (const Escape& escape : kEscapes) {
    for (std::size_t at = 0; (at = text.find(escape.roff, at)) != std::string::npos;
         at += escape.text.size())
      text.replace(at, escape.roff.size(), escape.text);
  }
  return text;
}

// The arguments of a macro line: blank-separated, a double-quoted one may
// hold blanks.
std::vector<std::string> MacroArguments(const std::string& text) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    if (text[at] == '"') {
      // In "a b" c the quotes are at 0 and 4, so three characters are taken and the scan goes on
      // at 5. Without a closing quote substr cuts the huge count down to the rest of the line.
      const std::size_t end = text.find('"', at + 1);
      arguments.push_back(text.substr(at + 1, end - at - 1));
      at = end == std::string::npos ? end : end + 1;
      if (at == std::string::npos) break;
    } else {
      const std::size_t end = text.find(' ', at);
      arguments.push_back(text.substr(at, end - at));
      at = end;
      if (at == std::string::npos) break;
    }
  }
  return arguments;
}

bool IsMacro(const std::string& line, std::string_view name) {
  return line.size() > name.size() && line[0] == '.' &&
         std::string_view(line).substr(1, name.size()) == name &&
         (line.size() == name.size() + 1 || line[name.size() + 1] == ' ');
}

}  // namespace

std::string PlainText(const std::string& roff_line) {
  if (roff_line.empty() || roff_line[0] != '.') return ResolveEscapes(roff_line);
  const std::size_t blank = roff_line.find(' ');
  const std::string macro = roff_line.substr(1, blank == std::string::npos ? blank : blank - 1);
  const std::string rest = blank == std::string::npos ? "" : roff_line.substr(blank + 1);
  // ".B a b" sets its arguments apart; ".BR a b" and the other alternating
  // macros set them side by side.
  static const std::regex font_macro("[BI]|[BIR][BIR]");
  // Any other macro reads as empty text, which ManPage adds to neither tag nor body.
  if (!std::regex_match(macro, font_macro)) return "";
  std::string text;
  for (const std::string& argument : MacroArguments(rest)) {
    if (macro.size() == 1 && !text.empty()) text += ' ';
    text += argument;
  }
  // Escapes wait until the arguments are split, so that a "\(dq" cannot open a quoted argument.
  return ResolveEscapes(text);
}

ManPage::ManPage(const std::string& roff) {
  std::istringstream lines(roff);
  std::vector<ManEntry>* section = nullptr;
  ManEntry* entry = nullptr;
  bool tag_next = false;
  for (std::string line; std::getline(lines, line);) {
    if (IsMacro(line, "SH")) {
      // Read as a ".B" line, the title gives the same key with or without quotes around "EXIT
      // STATUS".
      section = &m_sections[PlainText(".B " + line.substr(4))];
      entry = nullptr;
    } else if (IsMacro(line, "TP") && section != nullptr) {
      // This pointer into the vector holds until the next emplace_back, which replaces it.
      entry = &section->emplace_back();
      tag_next = true;
    } else if (IsMacro(line, "SS") || IsMacro(line, "PP")) {
      entry = nullptr;
    } else if (entry != nullptr) {
      std::string& part = tag_next ? entry->tag : entry->body;
      const std::string text = PlainText(line);
      if (!text.empty()) part += (part.empty() ? "" : " ") + text;
      tag_next = false;
    }
  }
}

const std::vector<ManEntry>& ManPage::Entries(const std::string& section) const {
  // Static, since a reference to it outlives the call; a reference into m_sections lasts only as
  // long as the page.
  static const std::vector<ManEntry> none;
  const auto found = m_sections.find(section);
  return found == m_sections.end() ? none : found->second;
}

std::vector<ManOption> ManPage::Options() const {
  // "-f, --filter file" gives "f", "filter" and "file"; "--tsv" leaves the short name and value
  // empty. A tag without a long name does not match and is passed over.
  const std::regex option_tag(R"(^(?:-(\S), )?--([\w-]+)(?: (\S+))?$)");
  std::vector<ManOption> options;
  std::smatch match;
  for (const ManEntry& entry : Entries("OPTIONS"))
    if (std::regex_match(entry.tag, match, option_tag))
      options.push_back({match[2], match[1], match[3], entry.body});
  return options;
}
