// How hard a password that a person chose is to guess: the zxcvbn estimate,
// which finds dictionary words, names, keyboard patterns, dates, sequences
// and repeats in it (Debian's libzxcvbn, with its dictionaries built in).
#pragma once

#include <string_view>

// log2 of the number of guesses zxcvbn expects an attacker to need; 0 for an
// empty password. Every byte counts, a NUL byte as a control character.
// Keeps no state of its own between calls.
double EstimatedGuessesLog2(std::string_view password);
