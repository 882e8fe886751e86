// The translation of the window's texts that the rules keep without Qt (the
// string table): the window sets the translator when it loads a language;
// until then every text stays as written.
#pragma once

#include <string>

// Marks `text` for the translation tools, in the translation context
// `context`, and stands for the text itself.
#define TRANSLATABLE(context, text) text

// Returns the translation of `text` in `context`, or `text` itself.
using TextTranslator = std::string (*)(const char* context, const char* text);

// Sets the translator of TranslatedText; nullptr leaves the texts as written.
void SetTextTranslator(TextTranslator translator);

// `text` as the translator set last gives it.
std::string TranslatedText(const char* context, const char* text);
