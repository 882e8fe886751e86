/*
 * Maps a control's identifier to a help topic in two steps. A walk through a fixed table finds the
 * control that stands for it, and HelpTopicOfControl then turns that control into the topic. An
 * identifier without an entry gives no topic.
 */
#include "gui/help/context_help.h"

#include "gui/help/help_topics.h"
#include "gui/rules/control_ids.h"

namespace {

// A control with a topic of its own names itself in both fields, while a label or up-down names
// its edit: kCountLabel and kCountUpDown both lead to kCountEdit.
struct ContextHelpEntry {
  int control;
  int topic_control;  // the control whose topic it shows
};

// Walked in this order; the first entry of the control wins.
constexpr ContextHelpEntry kContextHelp[] = {
    {kPronounceableRadio, kPronounceableRadio},
    {kShowHyphenBox, kShowHyphenBox},
    {kRandomRadio, kRandomRadio},
    {kPassphraseRadio, kPassphraseRadio},
    {kCountEdit, kCountEdit},
    {kCountLabel, kCountEdit},
    {kCountUpDown, kCountEdit},
    {kMinLengthEdit, kMinLengthEdit},
    {kMinLengthLabel, kMinLengthEdit},
    {kMinLengthUpDown, kMinLengthEdit},
    {kMaxLengthEdit, kMaxLengthEdit},
    {kMaxLengthLabel, kMaxLengthEdit},
    {kMaxLengthUpDown, kMaxLengthEdit},
    {kNumeralsBox, kNumeralsBox},
    {kCapitalBox, kCapitalBox},
    {kSmallBox, kSmallBox},
    {kSpecialBox, kSpecialBox},
    {kExcludeEdit, kExcludeEdit},
    {kExcludeLabel, kExcludeEdit},
    {kIncludeEdit, kIncludeEdit},
    {kIncludeLabel, kIncludeEdit},
    {kSiteEdit, kSiteEdit},
    {kSiteLabel, kSiteEdit},
    {kRulesEdit, kRulesEdit},
    {kRulesLabel, kRulesEdit},
    {kRulesNote, kRulesEdit},
    {kWordsEdit, kWordsEdit},
    {kWordsLabel, kWordsEdit},
    {kWordsUpDown, kWordsEdit},
    {kSeparatorEdit, kSeparatorEdit},
    {kSeparatorLabel, kSeparatorEdit},
    {kRandomSeparatorBox, kRandomSeparatorBox},
    {kCapitalsCombo, kCapitalsCombo},
    {kCapitalsLabel, kCapitalsCombo},
    {kAddDigitBox, kAddDigitBox},
    {kAddSymbolBox, kAddSymbolBox},
    {kWordListEdit, kWordListEdit},
    {kWordListLabel, kWordListEdit},
    {kWordListBrowseButton, kWordListBrowseButton},
    {kBloomBox, kBloomBox},
    {kQualityBox, kQualityBox},
    {kFilterEdit, kFilterEdit},
    {kFilterLabel, kFilterEdit},
    {kBrowseButton, kBrowseButton},
    {kParanoidBox, kParanoidBox},
    {kResultsGrid, kResultsGrid},
    {kGenerateButton, kGenerateButton},
    {kExitButton, kExitButton},
};

}  // namespace

std::optional<std::uint32_t> ContextHelpTopic(int control_id) {
  for (const ContextHelpEntry& entry : kContextHelp) {
    // The topic control is not looked up in the table again, so an entry must name the control
    // that carries the topic, not another label that leads to it.
    if (entry.control == control_id) return HelpTopicOfControl(entry.topic_control);
  }
  // An empty result, rather than a reserved number, stands for a control without an entry.
  return std::nullopt;
}
