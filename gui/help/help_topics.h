// The texts of the context-help popups, read from a topics file:
//   .topic 0x806503EC   (anything after the number is a comment)
//   The text of the topic, over as many lines as it needs.
// Text before the first ".topic" line is a comment. Topic numbers are
// 0x80650000 plus the number of the control the text describes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

inline constexpr std::uint32_t kHelpTopicBase = 0x80650000;

constexpr std::uint32_t HelpTopicOfControl(int control_id) {
  return kHelpTopicBase + static_cast<std::uint32_t>(control_id);
}

// Topic number -> text. The lines of a paragraph are joined by blanks;
// paragraphs are apart by an empty line. A topic line whose number cannot
// be read starts a topic nobody asks for.
std::map<std::uint32_t, std::string> ParseHelpTopics(std::string_view text);
