// One generation run: checks the settings, prepares the symbol lists and the
// filter, then makes, screens and rates the passwords one by one and hands
// each to the front end.
#pragma once

#include "common/platform/millisecond_clock.h"
#include "common/platform/system_clock.h"
#include "engine/filter_screening.h"
#include "engine/generation_settings.h"
#include "engine/random_source.h"
#include "engine/run_observer.h"

// Returns true when every password was made, false when the run stopped
// early (bad settings, no usable symbol set, filter failure, generator
// failure) after reporting why. Records made before an early stop stay with
// the observer. Throws std::runtime_error "Internal state error" for a
// password of a length outside the settings, and the internal program error
// for an empty random-character result; failures of the random source pass
// through. `random` draws every length and symbol; `clock` drives the busy
// indication; `generator_clock` times the pronounceable generator's
// one-second limit for each password.
bool RunGeneration(GenerationSettings& settings, RunObserver& observer, FilterScreening& screening,
                   RandomSource& random, FileTimeClock& clock, MillisecondClock& generator_clock);

// The same with the process-wide random source and the system's clocks.
bool RunGeneration(GenerationSettings& settings, RunObserver& observer, FilterScreening& screening);
