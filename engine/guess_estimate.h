// How hard a password that a person chose is to guess: the zxcvbn estimate,
// which finds dictionary words, names, keyboard patterns, dates, sequences
// and repeats in it (Debian's libzxcvbn, with its dictionaries built in).
#pragma once

#include <string_view>

// log2 of the number of guesses zxcvbn expects an attacker to need; 0 for an
// empty password. Every byte counts, a NUL byte as a control character.
// Keeps no state of its own between calls.
double EstimatedGuessesLog2(std::string_view password);

// A typed password that an attacker is expected to find in fewer than 2^40
// guesses (hours for one computer against a fast hash) is weak, whatever a
// filter says of it.
inline constexpr double kWeakGuessesLog2 = 40.0;
inline constexpr bool IsWeakGuess(double guesses_log2) { return guesses_log2 < kWeakGuessesLog2; }
