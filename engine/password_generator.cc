/*
 * Hands the settings to the adapter of their algorithm and passes back its generator or
 * ValidationError unchanged; the passphrase adapter is not given the mask.
 */
#include "engine/password_generator.h"

#include "common/support/internal_error.h"
#include "engine/passphrase_adapter.h"
#include "engine/pronounceable_adapter.h"
#include "engine/random_characters_adapter.h"

GeneratorOrError MakeGenerator(const GenerationSettings& settings, SymbolSetMask mask,
                               const GeneratorSources& sources) {
  switch (settings.Algorithm) {
    case GenerationAlgorithm::Pronounceable:
      return MakePronounceableGenerator(settings, mask, sources);
    case GenerationAlgorithm::RandomCharacters:
      return MakeRandomCharactersGenerator(settings, mask, sources);
    case GenerationAlgorithm::Passphrase:
      return MakePassphraseGenerator(settings, sources);
  }
  // Reached only by a value that matches no case; a default label here would silence the
  // compiler's check for a missing one.
  raise_internal_error(__FILE__, __LINE__);
}
