// The widest results a generation run's settings can give, worked out before
// the first password, so that a front end can lay out columns and print each
// record as it comes.
#pragma once

#include <cstdint>

#include "engine/generation_settings.h"
#include "engine/symbol_lists.h"
#include "engine/word_list.h"

struct ResultBounds {
  std::uint32_t password_symbols = 0;
  std::uint32_t hyphenated_symbols = 0;  // 0 when no hyphenated form is kept
  std::uint32_t quality_bits = 0;        // 0 when quality is off
  bool screened = false;                 // statuses OK and BAD...
  bool paranoid = false;                 // ...and UNSAFE
};

// The bounds of a generator's passwords below give the symbols and the
// quality bits; whether they are screened and rated is the run's to add.

// Pronounceable or random-character passwords drawn from `lists`: at most
// MaxPassLen symbols; a hyphenated form of one part per symbol, each spoken
// under its longest name, and the hyphens between them.
ResultBounds SymbolResultBounds(const GenerationSettings& settings, const SymbolLists& lists);

// Passphrases of `words`: every word as long as the longest, the separators,
// and the digit and symbol asked for.
ResultBounds PassphraseResultBounds(const GenerationSettings& settings, const WordList& words);
