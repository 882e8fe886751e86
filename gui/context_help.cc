#include "gui/context_help.h"

#include "gui/help_topics.h"

namespace {

struct ContextHelpEntry {
  int control;
  int topic_control;  // the control whose topic it shows
};

// Walked in this order; the first entry of the control wins.
constexpr ContextHelpEntry kContextHelp[] = {
    {1004, 1004}, {1015, 1015}, {1005, 1005}, {1008, 1008}, {1022, 1008}, {1009, 1008},
    {1010, 1010}, {1021, 1010}, {1011, 1010}, {1012, 1012}, {1020, 1012}, {1013, 1012},
    {1000, 1000}, {1001, 1001}, {1002, 1002}, {1003, 1003}, {1017, 1017}, {1023, 1017},
    {1018, 1018}, {1024, 1018}, {1019, 1019}, {1030, 1030}, {1007, 1007}, {1025, 1007},
    {1006, 1006}, {1016, 1016}, {1014, 1014}, {1035, 1035}, {8, 8},
};

}  // namespace

std::optional<std::uint32_t> ContextHelpTopic(int control_id) {
  for (const ContextHelpEntry& entry : kContextHelp) {
    if (entry.control == control_id) return HelpTopicOfControl(entry.topic_control);
  }
  return std::nullopt;
}
