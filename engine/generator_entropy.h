// The entropy of each generator under its settings: the figure an
// attacker who knows the settings faces, the same for every password of a
// run. The methods are set out in the manual page of tarvok-cli.
#pragma once

#include <cstdint>

#include "engine/generation_settings.h"
#include "engine/password_record.h"
#include "engine/random_characters.h"
#include "engine/symbol_lists.h"
#include "engine/word_list.h"

// Random-character passwords as `draw` makes them. Exact when every symbol
// of the draw is a different text (always under a rule with limits);
// otherwise a lower bound: repeated symbols, and include symbols that are
// not UTF-8 and could run together, lower it by what they may hide.
EntropyFigure CharacterRuleEntropy(const CharacterDraw& draw);

// Random-character passwords of a length drawn uniformly from `min_length`
// to `max_length`, made as GenerateRandomCharacters makes them from the
// prepared `lists` and reduced `mask`. Exact when every symbol of the draw
// (set lists and include list together) is a different text; otherwise a
// lower bound: repeated symbols, and include symbols that are not UTF-8 and
// could run together, lower it by what they may hide.
EntropyFigure RandomCharactersEntropy(const SymbolLists& lists, SymbolSetMask mask,
                                      std::uint32_t min_length, std::uint32_t max_length);

// Pronounceable passwords: a lower bound, made of the choices that show in
// every password whatever else the generator does: the length, the numeral
// and special symbols each required set adds, include symbols where only
// they can fill a position, and the capital-or-small choice of a syllable.
EntropyFigure PronounceableEntropy(const SymbolLists& lists, SymbolSetMask mask,
                                   std::uint32_t min_length, std::uint32_t max_length);

// Passphrases of the valid passphrase settings from `words`. Exact when every
// choice can be read back from the phrase: no word holds a separator or
// inserted character, words differ even when capitals are applied, with
// One every word starts with a letter a-z, and without a separator no word
// is the start of another. Otherwise a lower bound that counts only phrases
// of words free of these faults.
EntropyFigure PassphraseEntropy(const WordList& words, const GenerationSettings& settings);

// The figure to one decimal as the front ends show it: rounded to the
// nearest tenth, but a bound rounded down, so that what is shown is still a
// bound.
double ShownEntropyBits(const EntropyFigure& figure);
