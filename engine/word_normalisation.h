// The form in which a word list keeps a word, so that words that look alike
// (composed and decomposed accents, invisible characters, odd spaces) count
// once: passphrase entropy counts the distinct words.
#pragma once

#include <string>
#include <string_view>

// `word` (valid UTF-8) without zero-width characters (U+200B to U+200D,
// U+2060, U+FEFF), without Unicode spaces at either end (the blanks and
// tabs, no-break spaces, the spaces of U+2000 to U+200A, U+1680, U+205F and
// U+3000), in Normalisation Form C.
std::string NormalisedWord(std::string_view word);
