// Settings of three-word passphrases, for tables of cases.
#pragma once

#include "engine/generation_settings.h"

// Turns one row of passphrase choices into generation settings, with the algorithm and the count
// of three words fixed.
struct PhraseChoices {
  Capitalisation capitalise;
  const char* separator;
  bool random_separator, add_digit, add_symbol;
};

inline GenerationSettings ThreeWordPhrases(const PhraseChoices& choices) {
  // Settings that are not assigned below keep the defaults of GenerationSettings.
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::Passphrase;
  settings.PassphraseWords = 3;
  settings.Capitalise = choices.capitalise;
  settings.Separator = choices.separator;
  settings.RandomSeparator = choices.random_separator;
  settings.AddDigit = choices.add_digit;
  settings.AddSymbol = choices.add_symbol;
  return settings;
}
