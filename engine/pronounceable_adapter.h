// The pronounceable generator behind the run's generator interface.
#pragma once

#include "engine/password_generator.h"

// Passwords of lengths drawn within the settings, with their hyphenated
// forms when ShowHyphen is set, on the process-wide syllable carry-over.
// Gives up on a password after the one-second limit of `sources.clock`.
GeneratorOrError MakePronounceableGenerator(const GenerationSettings& settings, SymbolSetMask mask,
                                            const GeneratorSources& sources);
