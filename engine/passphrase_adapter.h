// The passphrase generator behind the run's generator interface.
#pragma once

#include "engine/password_generator.h"

// Passphrases from the settings' word list, read once when the generator is
// made (the built-in list when none is named); a list that cannot be used
// is the error, about the word list, under "Unable to use word list".
GeneratorOrError MakePassphraseGenerator(const GenerationSettings& settings,
                                         const GeneratorSources& sources);
