// One generation run: checks the settings, prepares the symbol lists and the
// filter, then makes, screens and rates the passwords one by one and hands
// each to the front end. A run calls its observer, screening, random source
// and clocks on the thread that called it, and returns when it is done.
//
// The engine is not thread-safe. A run uses process-wide state (the random
// source and its seed, the syllable carry-over of the pronounceable
// generator) and the screening it is given, none of them locked: while a run
// is on, on whichever thread, nothing else may call the engine, and its
// screening belongs to the run. A front end that runs generations on a
// worker thread starts one run at a time and touches the engine again only
// after the run has returned.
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
