/*
 * Turns settings into rating steps and applies them to one record, overwriting its status and
 * rating fields on each call, so that a reused record keeps nothing of an earlier password.
 */
#include "engine/password_rating.h"

#include "engine/guess_estimate.h"
#include "engine/quality.h"

RatingSteps RatingStepsOf(const GenerationSettings& settings, FilterScreening& screening,
                          FilterState filter) {
  // The steps point at the caller's screening and do not own it; the closing false is `guesses`.
  return {filter == FilterState::Ready ? &screening : nullptr, settings.ParanoidCheck,
          settings.CalcQuality, false};
}

std::uint32_t ScreenAndRatePassword(PasswordRecord& record, const RatingSteps& steps) {
  record.Status = steps.screening != nullptr
                      ? steps.screening->ScreenPassword(record.Password, steps.paranoid)
                      : PasswordStatus::NotChecked;
  const std::uint32_t bits = steps.quality ? PasswordQualityBits(record.Password) : 0;
  record.Quality = steps.quality ? QualityPercent(bits) : 0.0;
  record.QualityBits = bits;
  record.GuessesLog2 =
      steps.guesses ? std::optional(EstimatedGuessesLog2(record.Password)) : std::nullopt;
  return bits;
}
