// One generation run: checks the settings, prepares the symbol lists and the
// filter, then makes, screens and rates the passwords one by one and hands
// each to the front end. Single-threaded: a run calls its observer,
// screening, random source and clocks on the thread that called it, and
// returns when it is done.
#pragma once

#include "common/platform/millisecond_clock.h"
#include "common/platform/system_clock.h"
#include "engine/filter_screening.h"
#include "engine/generation_settings.h"
#include "engine/random_source.h"
#include "engine/run_observer.h"

// Returns true when every password was made, false when the run stopped
// early: after reporting bad settings, no usable symbol set, a word list
// that cannot be used, a filter failure or a generator failure, or when the
// observer asked to cancel. Every record carries the entropy of the run's
// generator under its settings.
// Records made before an early stop stay with the observer. The settings are
// only read: a filter switched off for want of a file is reported through
// the screening's observer, and the run then screens nothing. Throws
// std::runtime_error "Internal state error" for a password of a length
// outside the settings, and the internal program error for an empty
// random-character result; failures of the random source pass through.
// `random` draws every length and symbol; `clock` drives the busy indication
// and the pace of Progress; `generator_clock` times the pronounceable
// generator's one-second limit for each password.
bool RunGeneration(const GenerationSettings& settings, RunObserver& observer,
                   FilterScreening& screening, RandomSource& random, FileTimeClock& clock,
                   MillisecondClock& generator_clock);

// The same with the process-wide random source and the system's clocks.
bool RunGeneration(const GenerationSettings& settings, RunObserver& observer,
                   FilterScreening& screening);
