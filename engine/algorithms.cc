/*
 * Finds rows of kAlgorithms by scanning it, so a row added to the table is found without a change
 * here.
 */
#include "engine/algorithms.h"

#include <algorithm>

#include "common/support/internal_error.h"

const AlgorithmTraits& TraitsOf(GenerationAlgorithm algorithm) {
  for (const AlgorithmTraits& traits : kAlgorithms)
    if (traits.algorithm == algorithm) return traits;
  // An enum value without a row is an error in the program, whereas the two lookups below answer
  // unknown input with nullopt.
  raise_internal_error(__FILE__, __LINE__);
}

std::optional<GenerationAlgorithm> AlgorithmOfStoredNumber(std::uint32_t number) {
  for (const AlgorithmTraits& traits : kAlgorithms)
    if (traits.stored_number == number) return traits.algorithm;
  return std::nullopt;
}

// The match is exact, case included: "Random" gives nullopt.
std::optional<GenerationAlgorithm> AlgorithmNamed(std::string_view cli_name) {
  for (const AlgorithmTraits& traits : kAlgorithms)
    if (traits.cli_name == cli_name) return traits.algorithm;
  return std::nullopt;
}

std::uint32_t HighestStoredAlgorithmNumber() {
  std::uint32_t highest = 0;
  for (const AlgorithmTraits& traits : kAlgorithms)
    highest = std::max(highest, traits.stored_number);
  return highest;
}
