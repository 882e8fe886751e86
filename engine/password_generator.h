// The generators of a run behind one interface: each algorithm has an
// adapter beside its generator that makes one password into a record and
// reports the entropy of its passwords, and the run picks one per run.
//
// Adding a generator: write it (engine/<name>.h/.cc) and its adapter
// (engine/<name>_adapter.h/.cc) beside it. The adapter prepares what the
// generator draws from once, when it is made (a failure there is a
// ValidationError that the run shows), and makes each password in
// MakePassword. Give the algorithm its value in GenerationAlgorithm and its
// case in MakeGenerator's switch (password_generator.cc), which the
// compiler names when it is missing. The run needs no change. A generator
// that knows a figure of each password it makes (its probability, say)
// fills a record field with it in MakePassword.
#pragma once

#include <memory>
#include <variant>

#include "common/platform/millisecond_clock.h"
#include "engine/generation_settings.h"
#include "engine/password_record.h"
#include "engine/random_source.h"

class PasswordGenerator {
 public:
  virtual ~PasswordGenerator() = default;

  // The entropy of the passwords this generator makes under its settings,
  // the same for every password; the run puts it in each record.
  virtual EntropyFigure Entropy() const = 0;

  // Makes one password into record.Password (what it held is replaced) and,
  // where the settings keep one, its hyphenated form into record.Hyphenated;
  // the other fields are the run's. False when the generator gives up on
  // the password (the pronounceable generator's time limit); the run then
  // ends with its message. A broken postcondition throws.
  virtual bool MakePassword(PasswordRecord& record) = 0;
};

// What the generators draw with: `random` for every length and symbol,
// `clock` for the per-password time limit of the pronounceable generator.
// Both outlive the generator.
struct GeneratorSources {
  RandomSource& random;
  MillisecondClock& clock;
};

// A generator ready to make the passwords of a run, or the message of the
// settings that leave it nothing to draw from.
using GeneratorOrError = std::variant<std::unique_ptr<PasswordGenerator>, ValidationError>;

// The generator of settings.Algorithm for valid settings (ValidateSettings)
// and their symbol-set mask, prepared to make the run's passwords. The
// settings are copied where the generator needs them.
GeneratorOrError MakeGenerator(const GenerationSettings& settings, SymbolSetMask mask,
                               const GeneratorSources& sources);
