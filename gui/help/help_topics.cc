/*
 * Turns the text of a topics file into a map from topic number to popup text. ParseHelpTopics
 * gathers the lines after a topic mark; the next mark or the end of the text stores them,
 * reflowed, under the number that TopicNumber read from the mark's line.
 */
#include "gui/help/help_topics.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kTopicMark = ".topic";

// Reads a decimal number, or a hexadecimal one after 0x, and stops at the first character that is
// no digit of that base: "0x10 note" gives 16. Without digits, or with a number beyond 32 bits,
// the result is nullopt.
std::optional<std::uint32_t> TopicNumber(std::string_view rest) {
  const std::size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  rest.remove_prefix(start);
  int base = 10;
  if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    base = 16;
    rest.remove_prefix(2);
  }
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number, base);
  if (error != std::errc() || end == rest.data()) return std::nullopt;
  return number;
}

// The lines of a topic as the popup shows them: the lines of a paragraph
// joined by blanks, paragraphs apart by an empty line.
std::string Reflow(std::string_view text) {
  std::string result;
  bool paragraph_break = false;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
      // A blank line is only remembered here and written before the next text, so blank lines at
      // the start or end leave nothing and several in a row count as one. The lines "a", "b", two
      // blank ones and "c" become "a b", an empty line and "c".
      paragraph_break = !result.empty();
      continue;
    }
    line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
    if (!result.empty()) result += paragraph_break ? "\n\n" : " ";
    result += line;
    paragraph_break = false;
  }
  return result;
}

}  // namespace

std::map<std::uint32_t, std::string> ParseHelpTopics(std::string_view text) {
  std::map<std::uint32_t, std::string> topics;
  std::optional<std::uint32_t> current;  // none before the first topic
  std::string body;
  const auto finish = [&] {
    // Lines before the first mark or under an unreadable number have no topic and are dropped;
    // when a number occurs twice, the later text replaces the earlier.
    if (current) topics[*current] = Reflow(body);
    body.clear();
  };
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, kTopicMark.size()) == kTopicMark) {
      finish();
      current = TopicNumber(line.substr(kTopicMark.size()));
      continue;
    }
    body.append(line).append("\n");
  }
  finish();
  return topics;
}
