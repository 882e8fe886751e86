// The random-character generator behind the run's generator interface.
#pragma once

#include "engine/password_generator.h"

// Passwords of lengths drawn within the settings. An empty result of the
// generator raises the internal program error.
GeneratorOrError MakeRandomCharactersGenerator(const GenerationSettings& settings,
                                               SymbolSetMask mask, const GeneratorSources& sources);
