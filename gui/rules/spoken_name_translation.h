// The spelled-out names of the hyphenated form in the window's language: the
// engine writes "7" as "SEVEN" and "#" as "CROSSHATCH"; the German window
// shows "SIEBEN" and "RAUTE". The translations are the window's own
// (translated_text.h), so the names follow the language of its other texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/spoken_names.h"

// The engine's names as the translation tools see them, in the engine's
// order (SpokenNames).
extern const std::array<const char*, SpokenNames.size()> kSpokenNameTexts;

class SpokenNameTranslation {
 public:
  // The names as the translator set last gives them.
  SpokenNameTranslation();

  // Puts each spelled-out name of `hyphenated`, the engine's hyphenated
  // form of `password`, into the window's language; syllables, and symbols
  // without a name, stay as they are. A part is a name only where the
  // password holds its symbol, so a syllable that reads like a name keeps
  // its letters. Nothing changes in an English window.
  void Translate(std::string_view password, std::string& hyphenated) const;

 private:
  std::array<std::string, SpokenNames.size()> m_names;
  bool m_translated = false;  // some name differs from the engine's
};
