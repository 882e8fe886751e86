// The passphrase generator: words drawn uniformly and independently from a
// word list, joined by a separator, with capitals as asked and, on demand,
// one digit and one special symbol put at word boundaries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/generation_settings.h"
#include "engine/random_source.h"
#include "engine/word_list.h"

// What a separator drawn for a gap is made of: a numeral or a special
// symbol, each with the same chance.
inline constexpr std::size_t kRandomSeparatorChoices = 42;

// Makes one passphrase into `passphrase` (what it held is replaced) from the
// valid passphrase settings (ValidateSettings) and a non-empty list: the
// settings' number of words, each `words[random.Range(0, size - 1)]`;
// between two words the separator text, or with RandomSeparator a numeral
// or special symbol drawn for that gap; with AddDigit a numeral and with
// AddSymbol a special symbol, each at a boundary drawn among the n + 1
// (before the first word, or right after word k, ahead of its separator; a
// digit and a symbol at one boundary stand in that order). Capitals touch
// the letters a-z only: the first character of every word (First) or of one
// word drawn at random (One), or every letter (All).
void GeneratePassphrase(std::string& passphrase, const WordList& words,
                        const GenerationSettings& settings, RandomSource& random);
