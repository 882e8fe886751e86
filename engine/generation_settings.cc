/*
 * Turns a run's settings into either a symbol-set mask or the first error found, which carries a
 * text, a caption and the field to show. ValidateSettings checks the password count, then branches
 * on the algorithm: passphrases have their own checks, the other two share the length checks. Each
 * path that passes ends in DeriveSymbolSetMask, which folds the four set states into one mask
 * through a constant table. Nothing is kept between calls and the settings are only read.
 */
#include "engine/generation_settings.h"

#include <array>
#include <optional>

#include "engine/text_symbols.h"

namespace {

std::string RangeText(std::uint32_t lo, std::uint32_t hi) {
  return "Enter value between " + std::to_string(lo) + " and " + std::to_string(hi);
}

// Both limits are themselves valid: with 4 and 128, the values 4 and 128 pass while 3 and 129
// fail.
bool Outside(std::uint32_t value, std::uint32_t lo, std::uint32_t hi) {
  return value < lo || value > hi;
}

// Ties one set state, reached through a member pointer, to its mask bits, so that one loop serves
// all the sets.
struct SetBits {
  SetState GenerationSettings::*state;
  SymbolSetMask required, allowed;
  bool letters;
};

constexpr std::array<SetBits, 4> kSetBits{{
    {&GenerationSettings::SmallLetters, kSmallRequired, kSmallAllowed, true},
    {&GenerationSettings::CapitalLetters, kCapitalRequired, kCapitalAllowed, true},
    {&GenerationSettings::Numerals, kNumeralRequired, kNumeralAllowed, false},
    {&GenerationSettings::SpecialSymbols, kSpecialRequired, kSpecialAllowed, false},
}};

}  // namespace

SymbolSetMask DeriveSymbolSetMask(const GenerationSettings& settings) {
  const bool pronounceable = settings.Algorithm == GenerationAlgorithm::Pronounceable;
  // Stays 0 when all four sets are off; that is still returned as a mask, not as an error.
  SymbolSetMask mask = 0;
  for (const SetBits& set : kSetBits) {
    switch (settings.*set.state) {
      case SetState::Off:
        break;
      case SetState::Required:
        mask |= set.required;
        break;
      case SetState::Allowed:
        // The pronounceable generator has no "may appear" for letters.
        mask |= set.allowed;
        // PronounceableEntropy, for one, looks for letters by their required bits alone, so a mask
        // with just the allowed bits would count as having none.
        if (pronounceable && set.letters) mask |= set.required;
        break;
    }
  }
  return mask;
}

namespace {

// The settings of passphrases; nullopt when they are valid.
std::optional<ValidationError> ValidatePassphrase(const GenerationSettings& settings) {
  if (Outside(settings.PassphraseWords, kMinPassphraseWords, kMaxPassphraseWords))
    return ValidationError{RangeText(kMinPassphraseWords, kMaxPassphraseWords),
                           "Invalid number of words", DialogField::PassphraseWords};
  // A leftover separator text that would fail the checks below must not block a run that draws its
  // separators.
  if (settings.RandomSeparator) return std::nullopt;  // the text is not used
  const std::string& separator = settings.Separator;
  if (!IsUtf8(separator))
    return ValidationError{"The separator is not valid UTF-8 text", "Invalid separator",
                           DialogField::Separator};
  if (CountSymbols(separator) > kMaxSeparatorCharacters)
    return ValidationError{
        "Enter at most " + std::to_string(kMaxSeparatorCharacters) + " characters",
        "Invalid separator", DialogField::Separator};
  if (HasControlSymbol(separator))
    return ValidationError{"The separator may not contain control characters", "Invalid separator",
                           DialogField::Separator};
  return std::nullopt;
}

}  // namespace

std::variant<SymbolSetMask, ValidationError> ValidateSettings(const GenerationSettings& settings) {
  if (Outside(settings.NumOfPass, kMinPasswords, kMaxPasswords))
    return ValidationError{RangeText(kMinPasswords, kMaxPasswords), "Invalid number of passwords",
                           DialogField::NumOfPass};
  if (settings.Algorithm == GenerationAlgorithm::Passphrase) {
    if (auto error = ValidatePassphrase(settings)) return *std::move(error);
    return DeriveSymbolSetMask(settings);
  }
  if (Outside(settings.MaxPassLen, kMinLength, kMaxLength))
    return ValidationError{RangeText(kMinLength, kMaxLength),
                           "Invalid value for maximum password length", DialogField::MaxPassLen};
  if (Outside(settings.MinPassLen, kMinLength, kMaxLength))
    return ValidationError{RangeText(kMinLength, kMaxLength),
                           "Invalid value for minimum password length", DialogField::MinPassLen};
  // Reached only when both lengths are in range by themselves: minimum 11 with maximum 9 passes
  // the two checks above and fails here, while equal lengths pass.
  if (settings.MaxPassLen < settings.MinPassLen)
    return ValidationError{"Maximum password length is less than minimum password length",
                           "Invalid conditions", DialogField::MinPassLen};
  return DeriveSymbolSetMask(settings);
}
