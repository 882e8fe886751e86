#include "gui/rules/translated_text.h"

#include <atomic>

namespace {

// Read by the window's thread and the run's worker, set while no run is on.
std::atomic<TextTranslator> g_translator{nullptr};

}  // namespace

void SetTextTranslator(TextTranslator translator) { g_translator = translator; }

std::string TranslatedText(const char* context, const char* text) {
  const TextTranslator translator = g_translator;
  return translator != nullptr ? translator(context, text) : std::string(text);
}
