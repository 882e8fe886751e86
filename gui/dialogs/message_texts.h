// The messages and captions of the boxes in the user's language. They come
// in English from the engine, the run and the entry function; those this
// part knows (a table beside the code) are translated in the context
// "Messages", the rest are shown as they are.
#pragma once

#include <QString>

#include <string>

#include "engine/rule_messages.h"

// The translation of `text`. A known text may hold values where its table
// entry has %1, %2 (a number or a name); they are carried over.
QString TranslatedMessage(const std::string& text);

// The translation of a note or refusal of password rules, found by the
// English text of its identity; its values carried over.
QString TranslatedRuleMessage(const RuleMessage& message);
