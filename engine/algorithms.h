// The list of generation algorithms: each one's name on the command line,
// the number that stores it in the settings file and in presets, and which
// of the settings it reads. Front ends read this table instead of keeping
// lists of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/generation_settings.h"

struct AlgorithmTraits {
  GenerationAlgorithm algorithm;
  std::string_view cli_name;    // the value of tarvok-cli's --algorithm
  std::uint32_t stored_number;  // the dword of "Algorithm" in the settings and presets
  bool hyphenated_form;         // makes a hyphenated form beside each password
  bool uses_lengths;            // reads MinPassLen and MaxPassLen
  bool uses_symbol_sets;        // reads the four sets, Exclude and Include
  bool uses_rules;              // reads Site and Rules, which replace the sets and Include
};

// clang-format off
inline constexpr AlgorithmTraits kAlgorithms[] = {
    {GenerationAlgorithm::Pronounceable,    "pronounceable", 1, true,  true,  true,  false},
    {GenerationAlgorithm::RandomCharacters, "random",        0, false, true,  true,  true},
    {GenerationAlgorithm::Passphrase,       "passphrase",    2, false, false, false, false},
};
// clang-format on

const AlgorithmTraits& TraitsOf(GenerationAlgorithm algorithm);

// The algorithm a stored number names; nullopt for a number no algorithm has.
std::optional<GenerationAlgorithm> AlgorithmOfStoredNumber(std::uint32_t number);

// The algorithm of a command-line name; nullopt for an unknown name.
std::optional<GenerationAlgorithm> AlgorithmNamed(std::string_view cli_name);

// The largest stored number an algorithm has.
std::uint32_t HighestStoredAlgorithmNumber();
