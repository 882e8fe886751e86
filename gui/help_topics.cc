/*
 * Parses a topics file into a map from topic number to text and keeps the line breaks as written.
 * Lines gather in a body from one topic mark to the next, and the body is stored without its
 * surrounding blank lines when the next mark or the end of the text is reached.
 */
#include "gui/help_topics.h"

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kTopicMark = ".topic";

// The rest of the line after the number is ignored: "12 note" gives 12 and "0x12 note" gives 18. A
// number that is missing or too large for 32 bits gives nullopt.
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

std::string WithoutSurroundingBlankLines(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // Goes back to the start of the first line with text, so that line keeps its indentation; the
  // end is cut right after the last visible character.
  const std::size_t line_start = text.rfind('\n', first);
  const std::size_t start = line_start == std::string::npos ? 0 : line_start + 1;
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(start, last + 1 - start);
}

}  // namespace

std::map<std::uint32_t, std::string> ParseHelpTopics(std::string_view text) {
  std::map<std::uint32_t, std::string> topics;
  std::optional<std::uint32_t> current;
  // Set by any mark, even one with an unreadable number, whose lines are gathered but then dropped
  // because `current` is empty.
  bool in_topic = false;
  std::string body;
  const auto finish = [&] {
    if (current) topics[*current] = WithoutSurroundingBlankLines(body);
    body.clear();
  };
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, kTopicMark.size()) == kTopicMark) {
      if (in_topic) finish();
      in_topic = true;
      current = TopicNumber(line.substr(kTopicMark.size()));
      continue;
    }
    if (in_topic) body.append(line).append("\n");
  }
  if (in_topic) finish();
  return topics;
}
