// Screening and rating one password: the status the filter gives it, its
// quality and the guesses estimate, as a run does for each password it makes
// and as the checks of typed passwords (tarvok-cli --check, the window's
// user's-passwords mode) do for each password they are given.
#pragma once

#include <cstdint>

#include "engine/filter_screening.h"
#include "engine/generation_settings.h"
#include "engine/password_record.h"

// What is done to each password. The screening, when there is one, has a
// filter open (RefreshFilter said Ready) and outlives the steps.
struct RatingSteps {
  FilterScreening* screening = nullptr;  // nullptr: the status is NotChecked
  bool paranoid = false;                 // also screen the case variants
  bool quality = false;                  // the quality bits and percentage
  bool guesses = false;                  // the zxcvbn estimate of the guesses
};

// The steps of the settings: screened with `screening` when `filter` (what
// its RefreshFilter said) is Ready, the settings' paranoid check, quality as
// CalcQuality says, no guesses estimate.
RatingSteps RatingStepsOf(const GenerationSettings& settings, FilterScreening& screening,
                          FilterState filter);

// Screens and rates record.Password into the record's Status, Quality (0.0
// without quality) and GuessesLog2 (nullopt without guesses); returns the
// unclamped quality bits, 0 without quality. A status of CheckFailed is
// rated like any other; what becomes of such a password is the caller's.
std::uint32_t ScreenAndRatePassword(PasswordRecord& record, const RatingSteps& steps);
